#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

/// The progress bar of a --days run on a terminal, redrawn at most ten times a second: on every
/// frame it would cost more than small frames do.
class ProgressBar {
public:
    /// A bar of `total` frames, drawn on stderr if `shown`.
    ProgressBar(bool shown, std::uint64_t total) : shown_(shown), total_(total) {}

    /// Shows `done` frames out; called one call at a time.
    void Show(std::uint64_t done);

    /// What ends the bar's line, if one is left unfinished: whatever ends the run writes it first.
    std::string LineEnd() const { return drawn_ ? "\n" : ""; }

private:
    const bool shown_;
    const std::uint64_t total_;
    std::chrono::steady_clock::time_point lastDrawn_;
    std::atomic<bool> drawn_{false};  // read by the thread that a signal ends the run on
};
