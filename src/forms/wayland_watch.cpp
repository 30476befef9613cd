/*
 * Repeats the Wayland probe on a thread of its own until the compositor fails it or the watch is
 * destroyed, and can replace the process with a fresh run that reads the failure from an
 * environment variable. One eventfd ends both the pause between probes and a probe under way.
 */
#include "forms/wayland_watch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "forms/wayland_probe.h"

namespace {

// Tells the run started again what the run before found.
constexpr const char* kFailureVariable = "ORRERY_WAYLAND_FAILURE";

}  // namespace

WaylandWatch::WaylandWatch(std::string socketPath,
                           std::function<void(const std::string& failure)> failed,
                           std::chrono::milliseconds every, std::chrono::milliseconds patience)
    : stop_(::eventfd(0, EFD_CLOEXEC)) {
    if (stop_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    // Nothing reads the counter, so once written it stays readable and later polls return at once;
    // an interrupted poll only cuts the pause short.
    const auto ended = [stop = stop_](std::chrono::milliseconds wait) {
        pollfd ending{stop, POLLIN, 0};
        return ::poll(&ending, 1, static_cast<int>(wait.count())) > 0;
    };
    // A constructor that throws gets no destructor call, so the descriptor is closed by hand if
    // the thread cannot start.
    try {
        thread_ = std::thread([ended, stop = stop_, every, patience, path = std::move(socketPath),
                               failed = std::move(failed)] {
            // Named so that a test sees, in /proc, whether the watch still runs.
            ::pthread_setname_np(::pthread_self(), "wayland watch");
            for (int lateInARow = 0; !ended(every);) {
                const std::string failure = WaylandSocketFailure(path, patience, stop);
                // A stopped probe returns a reason too, which without this check would reach
                // `failed` as the compositor's fault.
                if (ended(std::chrono::milliseconds(0))) return;
                if (failure.empty()) {
                    lateInARow = 0;
                } else if (!WaylandAnswerLate(failure) || ++lateInARow == 2) {
                    failed(failure);
                    return;
                }
            }
        });
    } catch (...) {
        ::close(stop_);
        throw;
    }
}

WaylandWatch::~WaylandWatch() {
    const std::uint64_t one = 1;
    // The counter cannot overflow from 0 by one, so the write cannot fail.
    (void)!::write(stop_, &one, sizeof one);
    // Waits out a call of `failed` under way, so that callback must not destroy the watch; closing
    // comes after, while no thread polls the descriptor.
    thread_.join();
    ::close(stop_);
}

ProgramStart ThisProgramStart(int argc, char** argv) {
    ProgramStart start{{argv, argv + argc}, {}};
    for (char** variable = environ; *variable; ++variable) {
        // Dropped so that the new run finds only the entry RestartWithoutWayland adds, not an
        // older one before it.
        if (!std::string(*variable).starts_with(std::string(kFailureVariable) + "=")) {
            start.environment.emplace_back(*variable);
        }
    }
    return start;
}

void RestartWithoutWayland(const ProgramStart& start, const std::string& failure) {
    std::vector<std::string> environment = start.environment;
    environment.push_back(std::string(kFailureVariable) + "=" + failure);
    std::vector<char*> arguments, variables;
    for (const std::string& argument : start.commandLine) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    ::execve("/proc/self/exe", arguments.data(), variables.data());
}

std::string WaylandFailureBefore() {
    const char* failure = std::getenv(kFailureVariable);
    if (!failure) return "";
    // Copied first, since unsetenv may invalidate the pointer.
    std::string found = failure;
    ::unsetenv(kFailureVariable);
    return found;
}
