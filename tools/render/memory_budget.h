#pragma once

#include <cstdint>
#include <istream>
#include <string>

/// The memory this process may still take, in bytes: the least of what its address-space limit
/// (RLIMIT_AS) leaves beside what it has mapped, what the memory limits of its cgroup leave
/// (CgroupBudget, in the v2 hierarchy and in the v1 memory one), and what the system has available
/// (MemAvailable); UINT64_MAX where none of them is known.
std::uint64_t MemoryBudget();

/// The names of a cgroup's memory files in one version of the hierarchy: its limit, the memory in
/// use by it and the cgroups below it, and the key in memory.stat of the inactive file pages among
/// them.
struct CgroupMemoryFiles {
    const char* limit;
    const char* usage;
    const char* inactiveFile;
};
inline constexpr CgroupMemoryFiles kCgroupV2 = {"memory.max", "memory.current", "inactive_file"};
inline constexpr CgroupMemoryFiles kCgroupV1 = {"memory.limit_in_bytes", "memory.usage_in_bytes",
                                                "total_inactive_file"};

/// What the memory limits of the cgroup `path` (as /proc/self/cgroup names it) and of every
/// cgroup above it leave, the hierarchy mounted at `mount`: at each level with a limit, the limit
/// less the memory in use, of which the inactive file pages do not count, since they are
/// reclaimed before the limit is reached. UINT64_MAX where no level has a limit.
std::uint64_t CgroupBudget(const std::string& mount, const std::string& path,
                           const CgroupMemoryFiles& files = kCgroupV2);

/// Where a process's cgroups are: the mount point of each hierarchy and the cgroup's path in it,
/// empty where there is none.
struct CgroupPlaces {
    std::string v2Mount, v2Path;  ///< the unified hierarchy (cgroup2)
    std::string v1Mount, v1Path;  ///< the v1 hierarchy of the memory controller
};

/// The cgroups named by the text of /proc/self/mountinfo and of /proc/self/cgroup.
CgroupPlaces FindCgroups(std::istream& mountinfo, std::istream& cgroups);
