#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

/// A Wayland compositor watched while Qt connects to it, after it answered the probe: a
/// compositor that answers the probe's connection but not Qt's would hold the program for ever.
/// While the watch lasts, every `every` it asks the compositor for the probe's round trip again
/// on a connection of its own, waiting at most `patience`, and once the compositor fails it,
/// calls `failed` with why, once, on the watch's own thread (named "wayland watch"): at the first
/// broken or wrong answer, but only at the second late answer in a row, since a working
/// compositor under load may miss one.
class WaylandWatch {
public:
    /// Throws std::system_error if it cannot have a thread or a descriptor.
    WaylandWatch(std::string socketPath, std::function<void(const std::string& failure)> failed,
                 std::chrono::milliseconds every = std::chrono::seconds(2),
                 std::chrono::milliseconds patience = std::chrono::seconds(3));
    /// Ends the watch at once, a probe under way included; `failed` is not called after.
    ~WaylandWatch();
    WaylandWatch(const WaylandWatch&) = delete;
    WaylandWatch& operator=(const WaylandWatch&) = delete;

private:
    int stop_;  // an eventfd, readable once the watch ends
    std::thread thread_;
};

/// The program's command line and environment as it started.
struct ProgramStart {
    std::vector<std::string> commandLine;
    std::vector<std::string> environment;  ///< "NAME=value"
};
ProgramStart ThisProgramStart(int argc, char** argv);

/// Starts the program again as it started, told that the Wayland compositor failed for
/// `failure` (WaylandFailureBefore then gives it), so that it opens on the next display; returns
/// only if it cannot.
void RestartWithoutWayland(const ProgramStart& start, const std::string& failure);

/// Why the run that started this one gave up the Wayland compositor, or ""; unset once read.
std::string WaylandFailureBefore();
