/*
 * Checks how much memory is found to be left for the process, from three sides. The cgroup tests
 * write small fake memory files into a temporary tree and ask for the budget of its deepest
 * folder, where the least remainder on the way up has to win. The parameterised test feeds mount
 * and membership texts to the parser that locates the hierarchies, so it needs no real cgroups.
 * The last test lowers the process's own address space limit for a moment and compares the budget
 * with the room it left.
 */
#include "tools/render/memory_budget.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A cgroup v2 hierarchy in a temporary folder: each level's memory files as the kernel writes
// them.
class CgroupTree : public testing::Test {
protected:
    void SetUp() override {
        // The test's name in the folder keeps tests that run at the same time in separate
        // processes from deleting each other's files.
        root_ = fs::temp_directory_path() /
                ("memory_budget_test." +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "." +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by a run that was killed would add limits that a test did not set.
        fs::remove_all(root_);
        fs::create_directories(root_ / "a/b/c");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The folder must already exist, since a stream that fails to open is not noticed here.
    // Calling it again for the same level replaces the old figures. The limit is text because an
    // unlimited level holds the word max.
    void Level(const std::string& path, const std::string& max, std::uint64_t current,
               std::uint64_t inactiveFile) {
        std::ofstream(root_ / path / "memory.max") << max << '\n';
        std::ofstream(root_ / path / "memory.current") << current << '\n';
        // The other counters are small decoys: taking active_file for inactive_file would subtract
        // 3 and give a visibly different budget.
        std::ofstream(root_ / path / "memory.stat")
            << "anon 1\nfile 2\nactive_file 3\ninactive_file " << inactiveFile << "\nslab 4\n";
    }
    // A level of a v1 memory hierarchy: its own inactive file pages beside those of the cgroups
    // below it too, which its usage counts.
    void LevelV1(const std::string& path, std::uint64_t limit, std::uint64_t usage,
                 std::uint64_t ownInactiveFile, std::uint64_t totalInactiveFile) {
        std::ofstream(root_ / path / "memory.limit_in_bytes") << limit << '\n';
        std::ofstream(root_ / path / "memory.usage_in_bytes") << usage << '\n';
        std::ofstream(root_ / path / "memory.stat")
            << "cache 9\nrss 8\ninactive_file " << ownInactiveFile << "\nhierarchical_memory_limit "
            << limit << "\ntotal_inactive_file " << totalInactiveFile << "\n";
    }

    std::string Root() const { return root_.string(); }

private:
    fs::path root_;
};

TEST_F(CgroupTree, NoLimitAnywhereLeavesTheBudgetUnknown) {
    // The folder a/b/c gets no files, so a level without them must not count as a limit of zero.
    Level("a", "max", 500, 0);
    Level("a/b", "max", 400, 0);
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c"), UINT64_MAX);
}

TEST_F(CgroupTree, TheLeastBudgetOfTheCgroupAndEveryOneAboveIt) {
    Level("a", "10000", 6000, 0);      // 4000 left
    Level("a/b", "max", 5000, 0);      // no limit
    Level("a/b/c", "20000", 3000, 0);  // 17000 left
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c"), 4000u);
    // Now the cgroup itself is the tightest, min(4000, 2000), where before it was its topmost
    // ancestor.
    Level("a/b/c", "5000", 3000, 0);  // 2000 left
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c"), 2000u);
}

TEST_F(CgroupTree, InactiveFilePagesDoNotCountAsUsed) {
    // 10000 - (9000 - 3000) = 4000; counting the file pages as used would leave only 1000.
    Level("a/b/c", "10000", 9000, 3000);  // 6000 in use
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c"), 4000u);
}

TEST_F(CgroupTree, UseOverTheLimitLeavesNoBudget) {
    // 1000 - 1500 in unsigned arithmetic would wrap to a huge budget, so the result has to stop at
    // zero.
    Level("a/b", "1000", 1500, 0);
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c"), 0u);
}

// No limit in v1 is the largest number of pages the kernel counts, in bytes.
constexpr std::uint64_t kV1Unlimited = 9223372036854771712u;

TEST_F(CgroupTree, AV1LimitIsReadAtTheCgroupAndAboveItLessTheInactiveFilePagesOfAllBelow) {
    LevelV1("a", 10000, 7000, 0, 1000);           // 4000 left
    LevelV1("a/b", kV1Unlimited, 6000, 0, 1000);  // no limit
    // 5000 - (4000 - 1500) = 2500; with the cgroup's own 100 inactive bytes instead of the total
    // it would be 1100.
    LevelV1("a/b/c", 5000, 4000, 100, 1500);      // 2500 left
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c", kCgroupV1), 2500u);
    // With the lowest limit lifted, the 4000 left at the top decides.
    LevelV1("a/b/c", kV1Unlimited, 4000, 100, 1500);
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c", kCgroupV1), 4000u);
    EXPECT_EQ(CgroupBudget(Root(), "/a/b/c", kCgroupV2), UINT64_MAX) << "no v2 files here";
}

struct PlacesCase {
    const char* name;
    const char* mountinfo;
    const char* cgroups;
    CgroupPlaces want;
};
void PrintTo(const PlacesCase& c, std::ostream* out) {
    *out << c.name;
}
class CgroupPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(CgroupPlacesTest, FindsTheUnifiedAndTheMemoryHierarchies) {
    std::istringstream mountinfo(GetParam().mountinfo), cgroups(GetParam().cgroups);
    const CgroupPlaces found = FindCgroups(mountinfo, cgroups);
    const CgroupPlaces& want = GetParam().want;
    EXPECT_EQ(found.v2Mount, want.v2Mount);
    EXPECT_EQ(found.v2Path, want.v2Path);
    EXPECT_EQ(found.v1Mount, want.v1Mount);
    EXPECT_EQ(found.v1Path, want.v1Path);
}

// The hybrid case has several v1 mounts, of which only the one with the memory controller counts,
// and takes each path from its own membership line. In the last case memory shares a hierarchy
// with blkio, so it must be found within a comma-separated list.
INSTANTIATE_TEST_SUITE_P(
    , CgroupPlacesTest,
    ::testing::Values(
        PlacesCase{"Unified",
                   "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n",
                   "0::/user.slice/user-1000.slice/session-2.scope\n",
                   {"/sys/fs/cgroup", "/user.slice/user-1000.slice/session-2.scope", "", ""}},
        PlacesCase{"HybridWithV1Memory",
                   "36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                   "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup "
                   "rw,cpu,cpuacct\n"
                   "40 36 0:36 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
                   "45 36 0:41 / /sys/fs/cgroup/systemd rw,relatime - cgroup cgroup "
                   "rw,name=systemd\n"
                   "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n",
                   "9:name=systemd:/\n4:memory:/jobs/42\n2:cpu,cpuacct:/\n0::/\n",
                   {"/sys/fs/cgroup/unified", "/", "/sys/fs/cgroup/memory", "/jobs/42"}},
        PlacesCase{"V1Only",
                   "25 18 0:22 / /sys/fs/cgroup/memory,blkio rw - cgroup cgroup rw,blkio,memory\n",
                   "3:blkio,memory:/docker/abc\n",
                   {"", "", "/sys/fs/cgroup/memory,blkio", "/docker/abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The address space this process has mapped, from /proc/self/statm.
std::uint64_t Mapped() {
    std::uint64_t pages = 0;
    // The first number in statm is the total mapped size in pages: 500 pages of 4096 bytes are
    // 2048000 bytes.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

TEST(MemoryBudget, IsWhatTheAddressSpaceLimitLeavesBesideWhatIsMapped) {
    constexpr std::uint64_t kMiB = 1 << 20;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    // Only the soft limit moves; the hard one stays, so the old value can be put back without
    // privileges.
    tight.rlim_cur = Mapped() + 100 * kMiB;
    // A soft limit above the hard one is refused by setrlimit, so the test cannot run there.
    if (old.rlim_max != RLIM_INFINITY && old.rlim_max < tight.rlim_cur) GTEST_SKIP();
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    // Nothing between the two setrlimit calls may return early, or the rest of the process would
    // keep the tight limit; the checks therefore wait until it is restored.
    const std::uint64_t budget = MemoryBudget();
    ::setrlimit(RLIMIT_AS, &old);
    EXPECT_LE(budget, 100 * kMiB);
    EXPECT_GT(budget, 90 * kMiB);  // what reading the limits maps meanwhile is far less
}

}  // namespace
