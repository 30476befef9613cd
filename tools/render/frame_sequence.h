#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// What a worker does with frame `index`: an empty string, or why it failed.
using FrameStep = std::function<std::string(std::size_t worker, std::uint64_t index)>;

/// The steps of every frame of a sequence.
struct FrameSteps {
    /// Runs on any worker, on several frames at once: makes the frame ready to go out.
    FrameStep make;
    /// Runs on the worker that made the frame, once `make` has, one frame at a time in index
    /// order: puts the frame out (writes its file, or its image to a stream).
    FrameStep putOut;
    /// After each frame is out, one call at a time: how many frames are.
    std::function<void(std::uint64_t out)> finished;
    /// Called on a worker's thread when it stops for good before the run ends (short of memory,
    /// or never started), so that its memory goes back to the others.
    std::function<void(std::size_t worker)> retire;
};

/// How many workers a sequence of `frames` frames gets: one for each processor this process may
/// run on, no more than there are frames, and no more than `budget` bytes hold at `bytesPerWorker`
/// each; at least one.
std::size_t WorkerCount(std::uint64_t frames, std::uint64_t budget, std::uint64_t bytesPerWorker);

/// Runs the steps of frames 0 to `count` - 1 on `workers` workers (the calling thread one of
/// them), which take the frames in index order; frames go out in index order only, so those out
/// are always 0 to some N - 1. The first failure stops the run: no frame after it is begun or put
/// out, the frames before it are finished, and the failure of the lowest index is returned (an
/// empty string when every frame succeeded). A step that throws std::bad_alloc while another
/// worker is still at work stops only its worker (`retire`): the others make its frame, and every
/// frame after it that is not yet out, again. Any other exception, or std::bad_alloc on the last
/// worker, ends the run as a failure does and is thrown again here. If a worker thread cannot be
/// started, the run goes on with those that were.
std::string RunFrames(std::uint64_t count, std::size_t workers, const FrameSteps& steps);
