#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// What a worker does with frame `index`: an empty string, or why it failed.
using FrameStep = std::function<std::string(std::size_t worker, std::uint64_t index)>;

/// The steps of every frame of a sequence.
struct FrameSteps {
    /// Runs on any worker, on several frames at once.
    FrameStep make;
    /// If set, runs on the worker that made the frame, once `make` has, one frame at a time in
    /// index order: what must come out in order (a stream).
    FrameStep inOrder;
    /// After each frame's steps, one call at a time: how many frames are finished.
    std::function<void(std::uint64_t finished)> finished;
};

/// How many workers a sequence of `frames` frames gets: one for each processor this process may
/// run on, no more than there are frames, and no more than half the machine's memory holds at
/// `bytesPerWorker` each; at least one.
std::size_t WorkerCount(std::uint64_t frames, std::uint64_t bytesPerWorker);

/// Runs the steps of frames 0 to `count` - 1 on `workers` workers (the calling thread one of
/// them), which take the frames in index order. The first failure stops the run: no frame after
/// it is begun, the frames in hand are finished, and the failure of the lowest index is returned
/// (an empty string when every frame succeeded). Every frame before that index has been made,
/// and with `inOrder` nothing after it came out. An exception thrown by a step ends the run in
/// the same way and is thrown again here. If a worker thread cannot be started, the run goes on
/// with those that were.
std::string RunFrames(std::uint64_t count, std::size_t workers, const FrameSteps& steps);
