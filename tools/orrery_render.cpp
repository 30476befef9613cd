// orrery-render: draws frames of the scene without a display, as PNG files, as a stream of PPM
// images or as a list of shapes.

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "fpu/fpu.h"
#include "frame_sequence.h"
#include "interruption.h"
#include "memory_room.h"
#include "png_encoder.h"
#include "png_writer.h"
#include "ppm_encoder.h"
#include "render/frames.h"
#include "render_options.h"
#include "standard_output.h"

namespace {

constexpr int kRefused = 2;

// The frames of a --days run that are out, for the message of a signal that ends it: each file
// is counted as it is renamed into place, under the lock that the signal's message is written
// under, so that the count is the files.
std::atomic<std::uint64_t> framesOut{0};

int Fail(const std::string& message) {
    std::cerr << "orrery-render: " << message << '\n';
    return kRefused;
}

// Prints what stdout must carry, then makes sure it got there.
int Finish(int status) {
    if (const std::string error = CloseStandardOutput(); !error.empty()) {
        return Fail("cannot write to standard output: " + error);
    }
    return status;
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

bool ToStream(const RenderOptions& options) {
    return options.output == kStreamOutput;
}

std::string CannotWriteStandardOutput(int error) {
    return std::string("cannot write to standard output: ") + std::strerror(error);
}

std::string FileOfDay(std::int32_t day) {
    return "day-" + std::to_string(day) + ".png";
}

void DrawRequestedFrame(TCanvas& canvas, const RenderOptions& options, std::int32_t day) {
    if (options.frame == RenderOptions::Frame::Initial) {
        SceneState scene;
        DrawInitialScene(canvas, scene, options.width, options.height);
    } else {
        DrawTickFrameOfDay(canvas, options.width, options.height, day);
    }
}

// The shapes of every frame; a range's frames each after a line "day N". A failed write stops
// the listing, and Finish reports it; a reader that has gone ends the run quietly, as it ends a
// stream, even where SIGPIPE is ignored.
int PrintList(const RenderOptions& options) {
    const std::uint64_t total = FrameCount(options);
    for (std::uint64_t index = 0; index < total && std::ferror(stdout) == 0; ++index) {
        const std::int32_t day = DayOfFrame(options, index);
        if (options.frame == RenderOptions::Frame::Days) std::printf("day %d\n", day);
        RecordingCanvas canvas;
        DrawRequestedFrame(canvas, options, day);
        for (const auto& s : canvas.Shapes()) {
            std::printf("%s %d %d %d %d %08X\n",
                        s.kind == RecordingCanvas::Kind::Rectangle ? "rectangle" : "ellipse", s.X1,
                        s.Y1, s.X2, s.Y2, static_cast<unsigned>(s.color));
        }
    }
    if (std::fflush(stdout) != 0) {
        if (errno == EPIPE) EndRunBySignal(SIGPIPE);
        return Fail(CannotWriteStandardOutput(errno));
    }
    return Finish(0);
}

// What a run ended by `signal` says: nothing for SIGPIPE, which ends it quietly.
std::string StoppedBy(int signal, const std::string& after = "") {
    if (signal == SIGPIPE) return {};
    return "orrery-render: stopped by " + std::string(SignalName(signal)) + after + "\n";
}

int WriteOne(const RenderOptions& options) {
    EndRunOnSignals([](int signal) { return StoppedBy(signal); });
    const bool stream = ToStream(options);
    // A path that cannot be written is refused before a large frame is drawn and encoded.
    std::variant<OutputPath, std::string> out;
    if (!stream) out = ResolveOutputPath(options.output);
    if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
    // Written from inside its folder, as the frames of a range are.
    if (!stream && !EnterFolder(std::get<OutputPath>(out))) {
        return Fail(CannotWrite(options.output, errno));
    }
    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    DrawRequestedFrame(canvas, options, options.first);
    if (stream) {
        std::string ppm;
        EncodePpm(surface, ppm);
        if (!WriteAll(STDOUT_FILENO, ppm)) return Fail(CannotWriteStandardOutput(errno));
        return Finish(0);
    }
    const std::string error = WritePng(surface, std::get<OutputPath>(out), options.output);
    return error.empty() ? 0 : Fail(error);
}

// The progress bar of a --days run on a terminal, redrawn at most ten times a second: on every
// frame it would cost more than small frames do.
class ProgressBar {
public:
    ProgressBar(bool shown, std::uint64_t total) : shown_(shown), total_(total) {}

    // Called with the frames out, one call at a time.
    void Show(std::uint64_t done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (done != total_ && drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
        constexpr int kWidth = 40;
        const auto filled = static_cast<std::size_t>(done * kWidth / total_);
        std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') +
                           "] " + std::to_string(done) + "/" + std::to_string(total_);
        if (done == total_) line += '\n';
        // Written at once (stderr is unbuffered), so that a signal's message never lands inside.
        std::fwrite(line.data(), 1, line.size(), stderr);
        lastDrawn_ = now;
        drawn_ = done != total_;
    }

    // What ends the bar's line, if one is left unfinished: whatever ends the run writes it first.
    std::string LineEnd() const { return drawn_ ? "\n" : ""; }

private:
    const bool shown_;
    const std::uint64_t total_;
    std::chrono::steady_clock::time_point lastDrawn_;
    std::atomic<bool> drawn_{false};  // read by the thread that a signal ends the run on
};

std::uint64_t PixelCount(int width, int height) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// What one worker of a range draws with: its own surface, and the frame's image (its PNG, or for
// a stream its PPM: a header and three bytes a pixel) until it goes out.
struct Worker {
    Worker(int width, int height, bool stream) : surface(width, height) {
        if (stream) image.reserve(3 * PixelCount(width, height) + 32);
    }
    Surface surface;
    RasterCanvas canvas{surface};
    std::string image;
};

// The memory a worker takes: its surface, and its image, which for a PNG is a small part of the
// surface, with the encoder's buffers.
std::uint64_t WorkerBytes(const RenderOptions& options, bool stream) {
    const std::uint64_t pixels = PixelCount(options.width, options.height);
    return 4 * pixels + (stream ? 3 * pixels : pixels / 16) + (1 << 20);
}

// The frames of --days on every processor: each worker draws a day and encodes its image, which
// goes out when all the days before it have. A folder gets the frames one file at a time, in day
// order, so that a run that ends, however it ends, leaves the unbroken run of whole frames from
// the first to the last it names.
int WriteRange(const RenderOptions& options) {
    const bool stream = ToStream(options);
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
        folder = (std::filesystem::path(options.output) / "").string();
    }
    const std::uint64_t total = FrameCount(options);
    // Shared with the farewell, which a signal may call after this function has returned.
    const auto progress = std::make_shared<ProgressBar>(isatty(STDERR_FILENO) != 0, total);
    EndRunOnSignals([progress, total](int signal) {
        return progress->LineEnd() +
               StoppedBy(signal, " after " + std::to_string(framesOut) + " of " +
                                     std::to_string(total) + " frames");
    });

    // Each worker takes its memory with its first frame; one that cannot gives way to the others.
    std::vector<std::unique_ptr<Worker>> workers(
        WorkerCount(total, MemoryRoom(), WorkerBytes(options, stream)));
    FrameSteps steps;
    steps.make = [&](std::size_t worker, std::uint64_t index) -> std::string {
        if (!workers[worker]) {
            workers[worker] = std::make_unique<Worker>(options.width, options.height, stream);
        }
        Worker& w = *workers[worker];
        const std::int32_t day = DayOfFrame(options, index);
        DrawTickFrameOfDay(w.canvas, options.width, options.height, day);
        if (stream) {
            EncodePpm(w.surface, w.image);
            return {};
        }
        std::string error;
        w.image = std::string();  // the last frame's PNG is out: not kept while the next is made
        w.image = EncodePng(w.surface, error);
        if (w.image.empty())
            return "cannot write " + Quoted(folder + FileOfDay(day)) + ": " + error;
        return {};
    };
    steps.putOut = [&](std::size_t worker, std::uint64_t index) -> std::string {
        const std::string& image = workers[worker]->image;
        if (stream) {
            if (!WriteAll(STDOUT_FILENO, image)) return CannotWriteStandardOutput(errno);
            ++framesOut;
            return {};
        }
        const std::string name = FileOfDay(DayOfFrame(options, index));
        const auto out = ResolveOutputPath(name, folder);
        if (const auto* refusal = std::get_if<std::string>(&out)) return *refusal;
        return WriteOutput(std::get<OutputPath>(out), folder + name, image, [] { ++framesOut; });
    };
    steps.finished = [&](std::uint64_t out) { progress->Show(out); };
    steps.retire = [&](std::size_t worker) { workers[worker].reset(); };
    if (const std::string error = RunFrames(total, workers.size(), steps); !error.empty()) {
        std::fputs(progress->LineEnd().c_str(), stderr);
        return Fail(error);
    }
    return stream ? Finish(0) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    InitFpu();
    ReserveStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseRenderArguments(args);
    if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
        std::fputs(info->text.c_str(), stdout);
        return Finish(0);
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return Fail(error->message + " (see --help)");
    }
    const auto& options = std::get<RenderOptions>(parsed);
    // Past a file-size limit a write should fail with an error we report, not end the process
    // with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (ToStream(options) && isatty(STDOUT_FILENO) != 0) {
        return Fail(
            "-o - writes binary PPM images to standard output, which is a terminal: "
            "pipe it into a program or redirect it to a file");
    }
    try {
        if (options.list) return PrintList(options);
        if (options.frame == RenderOptions::Frame::Days) return WriteRange(options);
        return WriteOne(options);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory for a " + std::to_string(options.width) + "x" +
                    std::to_string(options.height) + " frame");
    } catch (const std::system_error& error) {
        return Fail(std::string("cannot start: ") + error.what());
    }
}
