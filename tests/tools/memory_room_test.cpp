/*
 * Checks that CgroupRoom and MemoryRoom report how many bytes a process may still take. The cgroup
 * tests write limits and use into a temporary tree, then pass its root and a cgroup path to
 * CgroupRoom. The last test lowers this process's own address space limit around one MemoryRoom
 * call.
 */
#include "memory_room.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A cgroup v2 hierarchy in a temporary folder: each level's memory files as the kernel writes
// them.
class CgroupTree : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("memory_room_test." +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "." +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "a/b/c");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Level(const std::string& path, const std::string& max, std::uint64_t current,
               std::uint64_t inactiveFile) {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before CgroupRoom reads them. A second call for the same level replaces its values.
        std::ofstream(root_ / path / "memory.max") << max << '\n';
        std::ofstream(root_ / path / "memory.current") << current << '\n';
        std::ofstream(root_ / path / "memory.stat")
            << "anon 1\nfile 2\nactive_file 3\ninactive_file " << inactiveFile << "\nslab 4\n";
    }

    std::string Root() const { return root_.string(); }

private:
    fs::path root_;
};

// Level c has no files at all, and it too must count as unlimited.
TEST_F(CgroupTree, NoLimitAnywhereLeavesTheRoomUnknown) {
    Level("a", "max", 500, 0);
    Level("a/b", "max", 400, 0);
    EXPECT_EQ(CgroupRoom(Root(), "/a/b/c"), UINT64_MAX);
}

TEST_F(CgroupTree, TheLeastRoomOfTheCgroupAndEveryOneAboveIt) {
    Level("a", "10000", 6000, 0);      // 4000 left
    Level("a/b", "max", 5000, 0);      // no limit
    Level("a/b/c", "20000", 3000, 0);  // 17000 left
    EXPECT_EQ(CgroupRoom(Root(), "/a/b/c"), 4000u);
    Level("a/b/c", "5000", 3000, 0);  // 2000 left
    EXPECT_EQ(CgroupRoom(Root(), "/a/b/c"), 2000u);
}

TEST_F(CgroupTree, InactiveFilePagesDoNotCountAsUsed) {
    Level("a/b/c", "10000", 9000, 3000);  // 6000 in use
    EXPECT_EQ(CgroupRoom(Root(), "/a/b/c"), 4000u);
}

// In unsigned arithmetic 1000 - 1500 would wrap to a huge room, so the result must stop at 0.
TEST_F(CgroupTree, UseOverTheLimitLeavesNoRoom) {
    Level("a/b", "1000", 1500, 0);
    EXPECT_EQ(CgroupRoom(Root(), "/a/b/c"), 0u);
}

// The address space this process has mapped, from /proc/self/statm.
std::uint64_t Mapped() {
    std::uint64_t pages = 0;
    // The first field counts pages; it stays 0 if the file cannot be opened.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

TEST(MemoryRoom, IsWhatTheAddressSpaceLimitLeavesBesideWhatIsMapped) {
    constexpr std::uint64_t kMiB = 1 << 20;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = Mapped() + 100 * kMiB;
    if (old.rlim_max != RLIM_INFINITY && old.rlim_max < tight.rlim_cur) GTEST_SKIP();
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    // The old limit returns before the expectations, so reporting a failure does not allocate
    // under the tight one.
    const std::uint64_t room = MemoryRoom();
    ::setrlimit(RLIMIT_AS, &old);
    EXPECT_LE(room, 100 * kMiB);
    EXPECT_GT(room, 90 * kMiB);  // what reading the limits maps meanwhile is far less
}

}  // namespace
