#include "interruption.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <mutex>
#include <new>
#include <random>
#include <thread>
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

std::function<std::string(int)>& Farewell() {
    static auto* farewell = new std::function<std::string(int)>;
    return *farewell;
}

// The signals that end a run, less those ignored since the program started: a blocked signal is
// kept pending even when ignored, so these must not be blocked and waited for.
sigset_t SignalsToWatch() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&set, sig);
    }
    return set;
}

void WriteToStderr(const std::string& text) {
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WatchSignals(sigset_t watched) {
    int sig = 0;
    while (sigwait(&watched, &sig) != 0) {
    }
    EndRunBySignal(sig);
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

void EndRunOnSignals(std::function<std::string(int)> farewell) {
    Farewell() = std::move(farewell);
    const sigset_t watched = SignalsToWatch();
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    std::thread(WatchSignals, watched).detach();
}

void EndRunBySignal(int signal) {
    registryMutex.lock();
    for (const auto& [folder, name] : InFlight()) ::unlinkat(folder, name.c_str(), 0);
    if (Farewell()) {
        try {
            WriteToStderr(Farewell()(signal));
        } catch (const std::bad_alloc&) {
            // Short of memory for the message: the run still ends as it must.
        }
    }
    // Ended by the signal itself, so that a calling shell sees what ended it (a script stops on
    // Ctrl+C); the status is the shell's 128 + N either way.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::_exit(128 + signal);
}

int CreateTemporaryFile(int folder, const std::string& name, std::string& temporary) {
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
        // Mode 0666 lets the umask and the folder's default ACL decide, as for any new file.
        const int fd = ::openat(folder, candidate.second.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
