// orrery-render: draws frames of the scene without a display, as PNG files or as a list of shapes.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "model/wrap.h"
#include "png_writer.h"
#include "render/frames.h"
#include "render_options.h"

namespace {

constexpr int kRefused = 2;
constexpr int kInterrupted = 130;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

int Fail(const std::string& message) {
    std::cerr << "orrery-render: " << message << '\n';
    return kRefused;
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
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the list to standard output");
}

int WriteOne(const RenderOptions& options) {
    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    DrawRequestedFrame(canvas, options);
    const std::string error = WritePng(surface, options.output);
    return error.empty() ? 0 : Fail("cannot write " + Quoted(options.output) + ": " + error);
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
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const bool progress = isatty(STDERR_FILENO) != 0;
    const std::uint64_t total =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(options.last) - options.first) + 1;

    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    for (std::uint64_t done = 0; done < total; ++done) {
        if (interrupted) {
            std::cerr << "\norrery-render: interrupted after " << done << " frames\n";
            return kInterrupted;
        }
        const std::int32_t day =
            WrapAdd(options.first, static_cast<std::int32_t>(static_cast<std::uint32_t>(done)));
        DrawTickFrameOfDay(canvas, options.width, options.height, day);
        const std::string path =
            (std::filesystem::path(options.output) / ("day-" + std::to_string(day) + ".png"))
                .string();
        if (const std::string error = WritePng(surface, path); !error.empty()) {
            return Fail("cannot write " + Quoted(path) + ": " + error);
        }
        if (progress) ShowProgress(done + 1, total);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseRenderArguments(args);
    if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
        std::cout << info->text;
        return 0;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return Fail(error->message + " (see --help)");
    }
    const auto& options = std::get<RenderOptions>(parsed);
    // Past a file-size limit a write should fail with an error we report, not end the process
    // with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.list) return PrintList(options);
    if (options.frame == RenderOptions::Frame::Days) return WriteRange(options);
    return WriteOne(options);
}
