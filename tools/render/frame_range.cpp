#include "tools/render/frame_range.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "canvas/raster_canvas.h"
#include "render/frames.h"
#include "tools/common/messages.h"
#include "tools/common/standard_output.h"
#include "tools/output/atomic_file.h"
#include "tools/output/run_ending.h"
#include "tools/render/memory_budget.h"
#include "tools/render/ordered_workers.h"
#include "tools/render/pixel_scale.h"
#include "tools/render/png_encoder.h"
#include "tools/render/ppm_stream.h"
#include "tools/render/progress_bar.h"

namespace {

// The frames of the run that are out, for the message of a signal that ends it: each file is
// counted as it is renamed into place, and each image of a stream once it is whole, under the
// lock that the signal's message is written under, so that the count is what is out.
std::atomic<std::uint64_t> framesOut{0};

std::string FileOfDay(std::int32_t day) {
    return "day-" + std::to_string(day) + ".png";
}

std::uint64_t PixelCount(int width, int height) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// What one worker of a range draws with: its own surface, the frame scaled up (--scale), and the
// frame's image until it goes out: its PNG, made by an encoder that keeps its memory from frame to
// frame, or for a stream its PPM, which is kept from one of the worker's frames to its next, as
// the scaled frame is, so that only what the canvas changed between them is scaled and encoded
// again.
struct Worker {
    Worker(int width, int height) : surface(width, height) {}
    Surface surface;
    RasterCanvas canvas{surface};
    Surface scaled;
    PpmImage ppm;
    PngEncoder pngEncoder;
    std::string png;
};

// The memory a worker takes: its surface, the scaled frame, and its image, which for a PNG is a
// small part of the picture, with the encoder's buffers.
std::uint64_t WorkerBytes(const RenderOptions& options, bool stream) {
    const std::uint64_t pixels = PixelCount(options.width, options.height);
    const std::uint64_t picture = PixelCount(options.PictureWidth(), options.PictureHeight());
    const std::uint64_t scaled = options.scale > 1 ? 4 * picture : 0;
    return 4 * pixels + scaled + (stream ? 3 * picture : picture / 16) + (1 << 20);
}

}  // namespace

// Each worker draws a day and encodes its image, which goes out when all the days before it have.
// A folder gets the frames one file at a time, in day order, so that a run that ends, however it
// ends, leaves the unbroken run of whole frames from the first to the last it names.
int WriteFrameRange(const RenderOptions& options) {
    const bool stream = options.output == kStreamOutput;
    const std::uint64_t total = FrameCount(options);
    // Shared with the farewell, which a signal may call after this function has returned.
    const auto progress = std::make_shared<ProgressBar>(isatty(STDERR_FILENO) != 0, total);
    EndRunOnSignals([progress, total](int signal) {
        return progress->LineEnd() +
               StoppedBy(signal, " after " + std::to_string(framesOut) + " of " +
                                     std::to_string(total) + " frames");
    });
    std::string folder;  // the output folder as messages name it, "" for a stream
    if (!stream) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.output, ec)) {
            return Fail("cannot write into " + Quoted(options.output) +
                        ": not an existing directory");
        }
        // The run works inside the folder (see EnterFolder).
        if (::chdir(options.output.c_str()) != 0) {
            return Fail("cannot write into " + Quoted(options.output) + ": " +
                        std::strerror(errno));
        }
        KeepCoreFilesOutOfThisFolder();
        folder = (std::filesystem::path(options.output) / "").string();
    }

    // Each worker takes its memory with its first frame; one that cannot gives way to the others.
    std::vector<std::unique_ptr<Worker>> workers(
        WorkerCount(total, MemoryBudget(), WorkerBytes(options, stream)));
    OrderedSteps steps;
    steps.make = [&](std::size_t worker, std::uint64_t index) -> std::string {
        if (!workers[worker]) {
            workers[worker] = std::make_unique<Worker>(options.width, options.height);
        }
        Worker& w = *workers[worker];
        const std::int32_t day = DayOfFrame(options, index);
        DrawTickFrameOfDay(w.canvas, options.width, options.height, day);
        if (stream) {
            if (options.scale == 1) {
                w.ppm.Update(w.surface, w.canvas.Changes(), w.canvas.ChangedEverything());
            } else {
                const std::vector<ClipRect> boxes =
                    ScaleUpChanges(w.surface, w.canvas.Changes(), w.canvas.ChangedEverything(),
                                   options.scale, w.scaled);
                w.ppm.Update(w.scaled, boxes, w.canvas.ChangedEverything());
            }
            w.canvas.ForgetChanges();
            return {};
        }
        std::string error;
        w.png = std::string();  // the last frame's PNG is out: not kept while the next is made
        w.png = w.pngEncoder.Encode(ScaledUp(w.surface, options.scale, w.scaled), error);
        if (w.png.empty()) return CannotWrite(folder + FileOfDay(day), error);
        return {};
    };
    steps.putOut = [&](std::size_t worker, std::uint64_t index) -> std::string {
        const Worker& w = *workers[worker];
        if (stream) {
            // A signal lets the image being written finish, so that the stream ends on a whole.
            if (!WriteUninterrupted([&] { return WriteAll(STDOUT_FILENO, w.ppm.Bytes()); },
                                    [] { ++framesOut; })) {
                return CannotWriteStandardOutput(errno);
            }
            return {};
        }
        const std::string name = FileOfDay(DayOfFrame(options, index));
        const auto out = ResolveOutputPath(name, folder);
        if (const auto* refusal = std::get_if<std::string>(&out)) return *refusal;
        return WriteOutput(std::get<OutputPath>(out), folder + name, w.png, [] { ++framesOut; });
    };
    steps.finished = [&](std::uint64_t out) { progress->Show(out); };
    steps.retire = [&](std::size_t worker) { workers[worker].reset(); };
    std::string error;
    try {
        error = RunOrderedWorkers(total, workers.size(), steps);
    } catch (const std::bad_alloc&) {
        // Every frame before the one that failed is out: it is the frame after the last one out.
        workers.clear();
        const std::int32_t day = DayOfFrame(options, framesOut);
        error =
            (stream ? "cannot write the frame of day " + std::to_string(day) + " to standard output"
                    : "cannot write " + Quoted(folder + FileOfDay(day))) +
            ": not enough memory for a " + std::to_string(options.PictureWidth()) + "x" +
            std::to_string(options.PictureHeight()) + " frame";
    }
    if (!error.empty()) {
        std::fputs(progress->LineEnd().c_str(), stderr);
        return Fail(error);
    }
    return stream ? FinishStandardOutput(0) : 0;
}
