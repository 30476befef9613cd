#include "tools/output/temporary_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace {

// Guards the files in flight. Whoever ends the run takes it and never gives it back, so no thread
// creates, renames or removes a temporary file after the survivors have been removed.
std::mutex registryMutex;

// A temporary file: the folder it is in (a descriptor, or AT_FDCWD) and its name there.
using Temporary = std::pair<int, std::string>;

// Never destroyed: a signal may still come while the process exits.
std::vector<Temporary>& InFlight() {
    static auto* files = new std::vector<Temporary>;
    return *files;
}

// Forgets a file in flight; allocates nothing, so that it cannot fail once the file is renamed.
void Forget(int folder, const std::string& temporary) {
    std::erase_if(InFlight(), [&](const Temporary& file) {
        return file.first == folder && file.second == temporary;
    });
}

// `name`'s first bytes, at most `size` of them, never cutting a UTF-8 character in two.
std::string Prefix(const std::string& name, std::size_t size) {
    if (name.size() <= size) return name;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) --size;
    return name.substr(0, size);
}

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

}  // namespace

int CreateTemporaryFile(int folder, const std::string& name, mode_t mode, std::string& temporary) {
    const long nameMax =
        folder == AT_FDCWD ? ::pathconf(".", _PC_NAME_MAX) : ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t fits = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
    // "." + name + "." + six letters: hidden, and recognisably the target's.
    const std::string stem = "." + Prefix(name, fits > 8 ? fits - 8 : 0) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Temporary candidate{folder, stem + RandomSuffix()};
        const std::lock_guard lock(registryMutex);
        // Registered first, so that no file is ever on disk unregistered; no one ends the run
        // while the lock is held, so a name that turns out to be taken is never removed.
        InFlight().push_back(candidate);
        const int fd = ::openat(folder, candidate.second.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            temporary = candidate.second;
            return fd;
        }
        const int error = errno;
        InFlight().pop_back();
        errno = error;
        if (errno != EEXIST) return -1;
    }
    return -1;  // errno is EEXIST
}

bool CommitTemporaryFile(int folder, const std::string& temporary, const std::string& name,
                         const std::function<void()>& renamed) {
    const std::lock_guard lock(registryMutex);
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return false;
    Forget(folder, temporary);
    if (renamed) renamed();
    return true;
}

void DiscardTemporaryFile(int folder, const std::string& temporary) {
    const int saved = errno;
    const std::lock_guard lock(registryMutex);
    ::unlinkat(folder, temporary.c_str(), 0);
    Forget(folder, temporary);
    errno = saved;
}

void RemoveTemporaryFilesForGood() {
    registryMutex.lock();
    for (const auto& [folder, name] : InFlight()) ::unlinkat(folder, name.c_str(), 0);
}
