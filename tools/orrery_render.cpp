// orrery-render: draws frames of the scene without a display, as PNG files or as a list of shapes.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "interruption.h"
#include "model/wrap.h"
#include "png_writer.h"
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

void DrawRequestedFrame(TCanvas& canvas, const RenderOptions& options) {
    if (options.frame == RenderOptions::Frame::Initial) {
        SceneState scene;
        DrawInitialScene(canvas, scene, options.width, options.height);
    } else {
        DrawTickFrameOfDay(canvas, options.width, options.height, options.first);
    }
}

int PrintList(const RenderOptions& options) {
    RecordingCanvas canvas;
    DrawRequestedFrame(canvas, options);
    for (const auto& s : canvas.Shapes()) {
        std::printf("%s %d %d %d %d %08X\n",
                    s.kind == RecordingCanvas::Kind::Rectangle ? "rectangle" : "ellipse", s.X1,
                    s.Y1, s.X2, s.Y2, static_cast<unsigned>(s.color));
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
    // A path that cannot be written is refused before a large frame is drawn and encoded.
    const auto out = ResolveOutputPath(options.output);
    if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    DrawRequestedFrame(canvas, options);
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

int WriteRange(const RenderOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.output, ec)) {
        return Fail("cannot write into " + Quoted(options.output) + ": not an existing directory");
    }
    const bool progress = isatty(STDERR_FILENO) != 0;
    const std::uint64_t total =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(options.last) - options.first) + 1;
    EndRunOnSignals([progress, total](int signal) {
        return std::string(progress ? "\n" : "") + "orrery-render: stopped by " +
               SignalName(signal) + " after " + std::to_string(framesDone.load()) + " of " +
               std::to_string(total) + " frames\n";
    });

    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    for (std::uint64_t done = 0; done < total; ++done) {
        const std::int32_t day =
            WrapAdd(options.first, static_cast<std::int32_t>(static_cast<std::uint32_t>(done)));
        DrawTickFrameOfDay(canvas, options.width, options.height, day);
        const std::string path =
            (std::filesystem::path(options.output) / ("day-" + std::to_string(day) + ".png"))
                .string();
        if (const std::string error = WriteFrame(surface, path); !error.empty()) return Fail(error);
        framesDone = done + 1;
        if (progress) ShowProgress(done + 1, total);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
