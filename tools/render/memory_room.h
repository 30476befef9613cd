#pragma once

#include <cstdint>
#include <string>

/// The memory this process may still take, in bytes: the least of what its address-space limit
/// (RLIMIT_AS) leaves beside what it has mapped, what the memory limits of its cgroup leave
/// (CgroupRoom), and what the system has available (MemAvailable); UINT64_MAX where none of them
/// is known.
std::uint64_t MemoryRoom();

/// What the cgroup v2 memory limits of the cgroup `path` (as /proc/self/cgroup names it) and of
/// every cgroup above it leave, the hierarchy mounted at `mount`: at each level with a limit,
/// memory.max less the memory in use (memory.current), of which the inactive file pages
/// (memory.stat) do not count, since they are reclaimed before the limit is reached. UINT64_MAX
/// where no level has a limit.
std::uint64_t CgroupRoom(const std::string& mount, const std::string& path);
