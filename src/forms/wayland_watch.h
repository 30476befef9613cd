#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A Wayland compositor watched while Qt connects to it, after it answered the probe: a
/// compositor that answers the probe's connection but not Qt's would hold the program for ever.
/// While the watch lasts, every `every` it asks the compositor for the probe's round trip again
/// on a connection of its own, and once the compositor fails it, calls `failed` with why, on the
/// watch's own thread.
class WaylandWatch {
public:
    WaylandWatch(std::string socketPath, std::function<void(const std::string& failure)> failed,
                 std::chrono::milliseconds every = std::chrono::seconds(2));
    /// Ends the watch; `failed` is not called after.
    ~WaylandWatch();
    WaylandWatch(const WaylandWatch&) = delete;
    WaylandWatch& operator=(const WaylandWatch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool ending_ = false;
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
