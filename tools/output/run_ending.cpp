#include "run_ending.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <thread>
#include <utility>

#include "ending_signals.h"
#include "messages.h"
#include "temporary_files.h"

namespace {

std::function<std::string(int)>& Farewell() {
    static auto* farewell = new std::function<std::string(int)>;
    return *farewell;
}

// The signals that end a run, less those ignored since the program started: a blocked signal is
// kept pending even when ignored, so these must not be blocked and waited for.
sigset_t SignalsToWatch() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndingSignals) {
        if (!IgnoredFromStart(signal)) sigaddset(&set, signal);
    }
    if (!IgnoredFromStart(SIGPIPE)) sigaddset(&set, SIGPIPE);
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
    int signal = 0;
    while (sigwait(&watched, &signal) != 0) {
    }
    EndRunBySignal(signal);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace

void EndRunOnSignals(std::function<std::string(int)> farewell) {
    Farewell() = std::move(farewell);
    const sigset_t watched = SignalsToWatch();
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    std::thread(WatchSignals, watched).detach();
}

void EndRunBySignal(int signal) {
    RemoveTemporaryFilesForGood();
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

std::string StoppedBy(int signal, const std::string& after) {
    if (signal == SIGPIPE) return {};
    return ProgramLine("stopped by " + std::string(SignalName(signal)) + after);
}
