#include "tools/render/animation_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "render/frames.h"
#include "tools/common/messages.h"
#include "tools/output/atomic_file.h"
#include "tools/output/run_ending.h"
#include "tools/render/frame_change.h"
#include "tools/render/gif_encoder.h"
#include "tools/render/memory_budget.h"
#include "tools/render/ordered_workers.h"
#include "tools/render/palette.h"
#include "tools/render/pixel_scale.h"
#include "tools/render/png_encoder.h"
#include "tools/render/progress_bar.h"

namespace {

// The scene's own colours: black, the background's and the pen's, then the brush colours of the
// shapes, those of more shapes first (in drawing order among equals). Every frame draws the same
// shapes in the same colours, so these are the colours of every frame; and a frame changes where
// shapes move, so its changes mostly take the first indices, and the colours of lone bodies that
// barely move come last, where the indices a frame uses seldom reach.
Palette ScenePalette(const RenderOptions& options) {
    RecordingCanvas canvas;
    DrawRequestedFrame(canvas, options, options.first);
    std::vector<std::pair<std::uint32_t, std::size_t>> colours;  // pixel, shapes
    for (const RecordingCanvas::Shape& shape : canvas.Shapes()) {
        const std::uint32_t pixel = ColorToPixel(shape.color);
        const auto known = std::find_if(colours.begin(), colours.end(),
                                        [&](const auto& colour) { return colour.first == pixel; });
        if (known == colours.end()) {
            colours.emplace_back(pixel, 1);
        } else {
            ++known->second;
        }
    }
    std::stable_sort(colours.begin(), colours.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    Palette palette;
    palette.IndexOf(ColorToPixel(clBlack));
    for (const auto& colour : colours) palette.IndexOf(colour.first);
    return palette;
}

// What one worker draws and encodes with: the frame it makes and the frame before that one, each
// on a surface of its own, what changed between them (scaled up for --scale), and the frame as it
// goes into the file.
struct Worker {
    Worker(int width, int height) : previous(width, height), current(width, height) {}
    Surface previous;
    Surface current;
    RasterCanvas previousCanvas{previous};
    RasterCanvas currentCanvas{current};
    FrameChange change;
    FrameChange scaledChange;
    PngEncoder apng;
    std::string frame;
};

// The memory a worker takes: its two surfaces; what changed (an index and a mark a pixel at
// most), the GIF's copy of the indices and the encoded frame, smaller still, all at the scaled
// size, with what changed at the paint box's size too where it is scaled; the encoders' tables.
std::uint64_t WorkerBytes(const RenderOptions& options) {
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(options.width) * static_cast<std::uint64_t>(options.height);
    const std::uint64_t picture = static_cast<std::uint64_t>(options.PictureWidth()) *
                                  static_cast<std::uint64_t>(options.PictureHeight());
    return 8 * pixels + 4 * picture + (options.scale > 1 ? 2 * pixels : 0) + (2 << 20);
}

}  // namespace

int WriteAnimation(const RenderOptions& options) {
    const bool gif = options.animation == RenderOptions::Animation::Gif;
    const std::uint64_t total = FrameCount(options);
    const auto progress = std::make_shared<ProgressBar>(isatty(STDERR_FILENO) != 0, total);
    EndRunOnSignals([progress](int signal) { return progress->LineEnd() + StoppedBy(signal); });

    // A path that cannot be written is refused before a frame is drawn; the file is written from
    // inside its folder, as the frames of a range are.
    auto out = ResolveOutputPath(options.output);
    if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
    if (!EnterFolder(std::get<OutputPath>(out))) return Fail(CannotWrite(options.output, errno));
    const auto failed = [&](const std::string& error) {
        return CannotWrite(options.output, error);
    };

    const Palette palette = ScenePalette(options);
    const auto transparent = static_cast<std::uint8_t>(palette.Size());
    std::string error;
    const std::string header =
        gif ? GifHeader(options.PictureWidth(), options.PictureHeight(), palette, options.plays,
                        error)
            : ApngHeader(options.PictureWidth(), options.PictureHeight(), palette,
                         static_cast<std::uint32_t>(total), options.plays, error);
    if (header.empty()) return Fail(failed(error));
    AtomicFile file;
    error = file.Open(std::get<OutputPath>(out), options.output);
    if (error.empty()) error = file.Append(header);
    if (!error.empty()) return Fail(error);

    std::vector<std::unique_ptr<Worker>> workers(
        WorkerCount(total, MemoryBudget(), WorkerBytes(options)));
    OrderedSteps steps;
    steps.make = [&](std::size_t worker, std::uint64_t index) -> std::string {
        if (!workers[worker]) {
            workers[worker] = std::make_unique<Worker>(options.width, options.height);
        }
        Worker& w = *workers[worker];
        DrawRequestedFrame(w.currentCanvas, options, DayOfFrame(options, index));
        if (index > 0)
            DrawRequestedFrame(w.previousCanvas, options, DayOfFrame(options, index - 1));
        if (!FindChange(index > 0 ? &w.previous : nullptr, w.current, palette, w.change)) {
            return failed("a frame has a colour that the scene's palette lacks");
        }
        FrameChange& change = options.scale == 1 ? w.change : w.scaledChange;
        if (options.scale > 1) ScaleUp(w.change, options.scale, w.scaledChange);
        MakeUnchangedTransparent(change, transparent);
        std::string encodeError;
        w.frame = std::string();  // the last frame is out: not kept while the next is made
        w.frame =
            gif ? GifFrame(change, transparent, GifDelay(index, options.delay), encodeError)
                : w.apng.EncodeApngFrame(change, transparent, static_cast<std::uint32_t>(index),
                                         options.delay, encodeError);
        return w.frame.empty() ? failed(encodeError) : std::string();
    };
    steps.putOut = [&](std::size_t worker, std::uint64_t) {
        return file.Append(workers[worker]->frame);
    };
    steps.finished = [&](std::uint64_t done) { progress->Show(done); };
    steps.retire = [&](std::size_t worker) { workers[worker].reset(); };
    error = RunOrderedWorkers(total, workers.size(), steps);
    if (error.empty()) error = file.Append(gif ? std::string(1, kGifTrailer) : PngEnd());
    if (error.empty()) error = file.Finish();
    if (!error.empty()) {
        std::fputs(progress->LineEnd().c_str(), stderr);
        return Fail(error);
    }
    return 0;
}
