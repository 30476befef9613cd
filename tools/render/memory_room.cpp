#include "memory_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::uint64_t kUnknown = UINT64_MAX;

// The first word of the file at `path`, empty if it cannot be read.
std::string FirstWord(const std::string& path) {
    std::ifstream file(path);
    std::string word;
    file >> word;
    return word;
}

// `text` as a whole decimal number, or kUnknown.
std::uint64_t Number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return kUnknown;
    try {
        return std::stoull(text);
    } catch (const std::out_of_range&) {
        return kUnknown;
    }
}

// The value after `key` in a file of "key value" lines (memory.stat, /proc/meminfo), or kUnknown.
std::uint64_t Field(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string name, value;
    while (file >> name >> value) {
        if (name == key) return Number(value);
        file.ignore(1 << 16, '\n');
    }
    return kUnknown;
}

// What RLIMIT_AS leaves beside the address space already mapped.
std::uint64_t AddressSpaceRoom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
    const std::uint64_t pages = Number(FirstWord("/proc/self/statm"));
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages == kUnknown || pageSize <= 0) return kUnknown;
    const std::uint64_t mapped = pages * static_cast<std::uint64_t>(pageSize);
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

// Where the cgroup v2 hierarchy is mounted, from /proc/self/mountinfo; empty if it is not.
std::string CgroupMount() {
    std::ifstream file("/proc/self/mountinfo");
    std::string line;
    while (std::getline(file, line)) {
        // "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS... - TYPE SOURCE SUPEROPTIONS"
        const auto dash = line.find(" - ");
        if (dash == std::string::npos || line.compare(dash + 3, 8, "cgroup2 ") != 0) continue;
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        fields >> id >> parent >> device >> root >> mountPoint;
        return mountPoint;
    }
    return {};
}

// This process's cgroup v2 path ("0::PATH" in /proc/self/cgroup); empty if it has none.
std::string CgroupPath() {
    std::ifstream file("/proc/self/cgroup");
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with("0::")) return line.substr(3);
    }
    return {};
}

}  // namespace

std::uint64_t CgroupRoom(const std::string& mount, const std::string& path) {
    std::uint64_t room = kUnknown;
    std::string level = path;
    for (;;) {
        const std::string folder = mount + level;
        const std::uint64_t max = Number(FirstWord(folder + "/memory.max"));
        const std::uint64_t current = Number(FirstWord(folder + "/memory.current"));
        if (max != kUnknown && current != kUnknown) {
            const std::uint64_t inactive = Field(folder + "/memory.stat", "inactive_file");
            const std::uint64_t used =
                current - (inactive != kUnknown ? std::min(inactive, current) : 0);
            room = std::min(room, max > used ? max - used : 0);
        }
        const auto slash = level.find_last_of('/');
        if (slash == std::string::npos || level == "/") return room;
        level = slash == 0 ? "/" : level.substr(0, slash);
    }
}

std::uint64_t MemoryRoom() {
    std::uint64_t room = AddressSpaceRoom();
    if (const std::string mount = CgroupMount(), path = CgroupPath();
        !mount.empty() && !path.empty()) {
        room = std::min(room, CgroupRoom(mount, path));
    }
    const std::uint64_t available = Field("/proc/meminfo", "MemAvailable:");
    if (available != kUnknown) room = std::min(room, available * 1024);  // meminfo counts kB
    return room;
}
