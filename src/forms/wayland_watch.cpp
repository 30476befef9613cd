#include "forms/wayland_watch.h"

#include <unistd.h>

#include <cstdlib>

#include "forms/wayland_probe.h"

namespace {

// Tells the run started again what the run before found.
constexpr const char* kFailureVariable = "ORRERY_WAYLAND_FAILURE";

}  // namespace

WaylandWatch::WaylandWatch(std::string socketPath,
                           std::function<void(const std::string& failure)> failed,
                           std::chrono::milliseconds every)
    : thread_([this, socketPath = std::move(socketPath), failed = std::move(failed), every] {
          std::unique_lock lock(mutex_);
          while (!ended_.wait_for(lock, every, [this] { return ending_; })) {
              lock.unlock();
              const std::string failure = WaylandSocketFailure(socketPath);
              lock.lock();
              if (!failure.empty() && !ending_) failed(failure);
          }
      }) {}

WaylandWatch::~WaylandWatch() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ended_.notify_one();
    thread_.join();
}

ProgramStart ThisProgramStart(int argc, char** argv) {
    ProgramStart start{{argv, argv + argc}, {}};
    for (char** variable = environ; *variable; ++variable) {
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
    std::string found = failure;
    ::unsetenv(kFailureVariable);
    return found;
}
