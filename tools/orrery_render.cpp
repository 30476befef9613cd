// orrery-render: draws frames of the scene without a display, as PNG files, as a stream of PPM
// images or as a list of shapes.

#include <unistd.h>

#include <atomic>
#include <cerrno>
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
#include "png_writer.h"
#include "ppm_encoder.h"
#include "render/frames.h"
#include "render_options.h"
#include "standard_output.h"

namespace {

constexpr int kRefused = 2;

// Frames written so far by a --days run, for the message of a signal that ends it.
std::atomic<std::uint64_t> framesDone{0};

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

// Writes the frame of `surface` to `path`; an empty string, or why it could not.
std::string WriteFrame(const Surface& surface, const std::string& path) {
    const auto out = ResolveOutputPath(path);
    if (const auto* refusal = std::get_if<std::string>(&out)) return *refusal;
    return WritePng(surface, std::get<OutputPath>(out), path);
}

int WriteOne(const RenderOptions& options) {
    EndRunOnSignals([](int signal) {
        return "orrery-render: stopped by " + std::string(SignalName(signal)) + "\n";
    });
    const bool stream = ToStream(options);
    // A path that cannot be written is refused before a large frame is drawn and encoded.
    std::variant<OutputPath, std::string> out;
    if (!stream) out = ResolveOutputPath(options.output);
    if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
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

void ShowProgress(std::uint64_t done, std::uint64_t total) {
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(done * kWidth / total);
    std::fprintf(stderr, "\r[%s%s] %llu/%llu", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total));
    if (done == total) std::fputc('\n', stderr);
}

std::uint64_t PixelCount(int width, int height) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// What one worker of a range draws with: its own surface, and for a stream its image's bytes
// (a header and three bytes a pixel).
struct Worker {
    Worker(int width, int height, bool stream) : surface(width, height) {
        if (stream) ppm.reserve(3 * PixelCount(width, height) + 32);
    }
    Surface surface;
    RasterCanvas canvas{surface};
    std::string ppm;
};

// As many workers as the frames, the processors and the memory allow: fewer if memory runs short
// for another (an address-space limit), none only if it runs short for the first.
std::vector<std::unique_ptr<Worker>> MakeWorkers(const RenderOptions& options, bool stream) {
    const std::uint64_t bytes = PixelCount(options.width, options.height) * (stream ? 4 + 3 : 4);
    const std::size_t count = WorkerCount(FrameCount(options), bytes);
    std::vector<std::unique_ptr<Worker>> workers;
    workers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        try {
            workers.push_back(std::make_unique<Worker>(options.width, options.height, stream));
        } catch (const std::bad_alloc&) {
            if (workers.empty()) throw;
            break;
        }
    }
    return workers;
}

// The frames of --days on every processor: each worker draws a day and writes its PNG, or for a
// stream encodes its image, which goes out when all the days before it have.
int WriteRange(const RenderOptions& options) {
    const bool stream = ToStream(options);
    std::error_code ec;
    if (!stream && !std::filesystem::is_directory(options.output, ec)) {
        return Fail("cannot write into " + Quoted(options.output) + ": not an existing directory");
    }
    const bool progress = isatty(STDERR_FILENO) != 0;
    const std::uint64_t total = FrameCount(options);
    EndRunOnSignals([progress, total](int signal) {
        return std::string(progress ? "\n" : "") + "orrery-render: stopped by " +
               SignalName(signal) + " after " + std::to_string(framesDone.load()) + " of " +
               std::to_string(total) + " frames\n";
    });

    const auto workers = MakeWorkers(options, stream);
    FrameSteps steps;
    steps.make = [&](std::size_t worker, std::uint64_t index) -> std::string {
        Worker& w = *workers[worker];
        const std::int32_t day = DayOfFrame(options, index);
        DrawTickFrameOfDay(w.canvas, options.width, options.height, day);
        if (stream) {
            EncodePpm(w.surface, w.ppm);
            return {};
        }
        return WriteFrame(w.surface, (std::filesystem::path(options.output) /
                                      ("day-" + std::to_string(day) + ".png"))
                                         .string());
    };
    if (stream) {
        steps.inOrder = [&](std::size_t worker, std::uint64_t) -> std::string {
            if (WriteAll(STDOUT_FILENO, workers[worker]->ppm)) return {};
            return CannotWriteStandardOutput(errno);
        };
    }
    steps.finished = [&](std::uint64_t done) {
        framesDone = done;
        if (progress) ShowProgress(done, total);
    };
    if (const std::string error = RunFrames(total, workers.size(), steps); !error.empty()) {
        // The progress bar's line is left unfinished.
        if (progress && framesDone > 0) std::fputc('\n', stderr);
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
