#include "tools/output/run_ending.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "tools/common/ending_signals.h"
#include "tools/common/messages.h"
#include "tools/output/temporary_files.h"

namespace {

std::function<std::string(int)>& Farewell() {
    static auto* farewell = new std::function<std::string(int)>;
    return *farewell;
}

// Taken for good by whoever ends the run, so that nothing is counted after the farewell has
// counted it. Guards the whole write in progress and the signal put off meanwhile.
std::mutex endingMutex;
bool writingWhole = false;
int putOff = 0;

// Where a core file goes: the folder the run started in, unless that is the one its output goes
// to. Kept as a path, since a descriptor of it would take one the run may need.
char startFolder[PATH_MAX] = "";
bool inOutputFolder = false;
struct stat outputFolder {};

// The signals that end a run, less those ignored since the program started: a blocked signal is
// kept pending even when ignored, so these must not be blocked and waited for.
sigset_t SignalsToWatch() {
    sigset_t set;
    sigemptyset(&set);
    const auto watch = [&](int signal) {
        if (!IgnoredFromStart(signal)) sigaddset(&set, signal);
    };
    for (const int signal : kEndingSignals) watch(signal);
    for (const int signal : kOtherEndingSignals) watch(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) watch(signal);
    watch(SIGPIPE);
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

bool DumpsCore(int signal) {
    return signal == SIGQUIT || signal == SIGXCPU;
}

// Leaves the output folder for the one the run started in, where a core file may go; where that
// cannot be, no core is dumped.
void MoveCoreFileOutOfTheOutputFolder() {
    struct stat here {};
    if (startFolder[0] == '\0' || ::chdir(startFolder) != 0 || ::stat(".", &here) != 0 ||
        (here.st_dev == outputFolder.st_dev && here.st_ino == outputFolder.st_ino)) {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    }
}

// Ends the run by `signal`, endingMutex held, never to be given back.
[[noreturn]] void EndHolding(int signal) {
    // A signal put off while an image was written is what stopped the run; a second one, or the
    // reader gone, only ends it sooner.
    if (putOff != 0) signal = putOff;
    RemoveTemporaryFilesForGood();
    if (Farewell()) {
        try {
            WriteToStderr(Farewell()(signal));
        } catch (const std::bad_alloc&) {
            // Short of memory for the message: the run still ends as it must.
        }
    }
    if (inOutputFolder && DumpsCore(signal)) MoveCoreFileOutOfTheOutputFolder();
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

void WatchSignals(sigset_t watched) {
    for (;;) {
        int signal = 0;
        if (sigwait(&watched, &signal) != 0) continue;
        endingMutex.lock();
        if (writingWhole && putOff == 0 && signal != SIGPIPE) {
            putOff = signal;
            endingMutex.unlock();
            continue;
        }
        EndHolding(signal);
    }
}

std::string SignalName(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
        return signal == SIGRTMIN ? "SIGRTMIN" : "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    if (const char* name = sigabbrev_np(signal)) return std::string("SIG") + name;
    return "signal " + std::to_string(signal);
}

}  // namespace

void EndRunOnSignals(std::function<std::string(int)> farewell) {
    Farewell() = std::move(farewell);
    if (::getcwd(startFolder, sizeof startFolder) == nullptr) startFolder[0] = '\0';
    const sigset_t watched = SignalsToWatch();
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    std::thread(WatchSignals, watched).detach();
}

void KeepCoreFilesOutOfThisFolder() {
    const std::lock_guard lock(endingMutex);
    inOutputFolder = ::stat(".", &outputFolder) == 0;
}

bool WriteUninterrupted(const std::function<bool()>& write, const std::function<void()>& counted) {
    endingMutex.lock();
    if (putOff != 0) EndHolding(putOff);
    writingWhole = true;
    endingMutex.unlock();
    const bool written = write();
    endingMutex.lock();
    writingWhole = false;
    if (written && counted) counted();
    if (putOff != 0) EndHolding(putOff);
    endingMutex.unlock();
    return written;
}

void EndRunBySignal(int signal) {
    endingMutex.lock();
    EndHolding(signal);
}

std::string StoppedBy(int signal, const std::string& after) {
    if (signal == SIGPIPE) return {};
    return ProgramLine("stopped by " + SignalName(signal) + after);
}
