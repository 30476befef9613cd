#include "tools/render/memory_budget.h"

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

// The text of the file at `path`, empty if it cannot be read.
std::string Contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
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
std::uint64_t AddressSpaceBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
    const std::uint64_t pages = Number(FirstWord("/proc/self/statm"));
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages == kUnknown || pageSize <= 0) return kUnknown;
    const std::uint64_t mapped = pages * static_cast<std::uint64_t>(pageSize);
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

// Whether the comma-separated `list` holds `item`.
bool Lists(const std::string& list, const std::string& item) {
    std::istringstream items(list);
    std::string one;
    while (std::getline(items, one, ',')) {
        if (one == item) return true;
    }
    return false;
}

}  // namespace

std::uint64_t CgroupBudget(const std::string& mount, const std::string& path,
                           const CgroupMemoryFiles& files) {
    std::uint64_t budget = kUnknown;
    std::string level = path;
    for (;;) {
        const std::string folder = mount + level;
        const std::uint64_t limit = Number(FirstWord(folder + "/" + files.limit));
        const std::uint64_t usage = Number(FirstWord(folder + "/" + files.usage));
        if (limit != kUnknown && usage != kUnknown) {
            const std::uint64_t inactive = Field(folder + "/memory.stat", files.inactiveFile);
            const std::uint64_t used =
                usage - (inactive != kUnknown ? std::min(inactive, usage) : 0);
            budget = std::min(budget, limit > used ? limit - used : 0);
        }
        const auto slash = level.find_last_of('/');
        if (slash == std::string::npos || level == "/") return budget;
        level = slash == 0 ? "/" : level.substr(0, slash);
    }
}

CgroupPlaces FindCgroups(std::istream& mountinfo, std::istream& cgroups) {
    CgroupPlaces places;
    std::string line;
    while (std::getline(mountinfo, line)) {
        // "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS... - TYPE SOURCE SUPEROPTIONS"
        const auto dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        std::istringstream fields(line), after(line.substr(dash + 3));
        std::string id, parent, device, root, mountPoint, type, source, superOptions;
        fields >> id >> parent >> device >> root >> mountPoint;
        after >> type >> source >> superOptions;
        if (type == "cgroup2" && places.v2Mount.empty()) places.v2Mount = mountPoint;
        if (type == "cgroup" && Lists(superOptions, "memory") && places.v1Mount.empty()) {
            places.v1Mount = mountPoint;
        }
    }
    // "0::PATH" for v2, "ID:CONTROLLERS:PATH" for each v1 hierarchy
    while (std::getline(cgroups, line)) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) places.v2Path = path;
        if (Lists(controllers, "memory")) places.v1Path = path;
    }
    return places;
}

std::uint64_t MemoryBudget() {
    std::uint64_t budget = AddressSpaceBudget();
    // Read one at a time: a run may have one descriptor beside the standard three.
    std::istringstream mountinfo(Contents("/proc/self/mountinfo"));
    std::istringstream cgroups(Contents("/proc/self/cgroup"));
    const CgroupPlaces places = FindCgroups(mountinfo, cgroups);
    if (!places.v2Mount.empty() && !places.v2Path.empty()) {
        budget = std::min(budget, CgroupBudget(places.v2Mount, places.v2Path, kCgroupV2));
    }
    if (!places.v1Mount.empty() && !places.v1Path.empty()) {
        budget = std::min(budget, CgroupBudget(places.v1Mount, places.v1Path, kCgroupV1));
    }
    const std::uint64_t available = Field("/proc/meminfo", "MemAvailable:");
    if (available != kUnknown) budget = std::min(budget, available * 1024);  // meminfo counts kB
    return budget;
}
