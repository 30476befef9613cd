// orrery-render: draws frames of the scene without a display, as PNG files, as an animated GIF or
// PNG, as a stream of PPM images or as a list of shapes.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "fpu/fpu.h"
#include "render/frames.h"
#include "tools/common/messages.h"
#include "tools/common/standard_output.h"
#include "tools/output/atomic_file.h"
#include "tools/output/run_ending.h"
#include "tools/render/animation_file.h"
#include "tools/render/frame_range.h"
#include "tools/render/pixel_scale.h"
#include "tools/render/png_encoder.h"
#include "tools/render/ppm_stream.h"
#include "tools/render/render_options.h"

namespace {

bool ToStream(const RenderOptions& options) {
    return options.output == kStreamOutput;
}

// The shapes of every frame; a range's frames each after a line "day N". A failed write stops
// the listing, and FinishStandardOutput reports it; a reader that has gone ends the run quietly,
// as it ends a stream, even where SIGPIPE is ignored.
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
    return FinishStandardOutput(0);
}

// One frame, --initial or --day, as a PNG file or a PPM image on standard output.
int WriteOneFrame(const RenderOptions& options) {
    EndRunOnSignals([](int signal) { return StoppedBy(signal); });
    const bool stream = ToStream(options);
    // A path that cannot be written is refused before a large frame is drawn and encoded.
    std::variant<OutputPath, std::string> out;
    if (!stream) out = ResolveOutputPath(options.output);
    if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
    // Written from inside its folder, as the frames of a range are.
    if (!stream) {
        OutputPath& path = std::get<OutputPath>(out);
        if (!EnterFolder(path)) return Fail(CannotWrite(options.output, errno));
    }
    Surface surface(options.width, options.height);
    RasterCanvas canvas(surface);
    DrawRequestedFrame(canvas, options, options.first);
    Surface scaled;
    const Surface& picture = ScaledUp(surface, options.scale, scaled);
    if (stream) {
        PpmImage ppm;
        ppm.Update(picture, {}, true);
        if (!WriteUninterrupted([&] { return WriteAll(STDOUT_FILENO, ppm.Bytes()); }, {})) {
            return Fail(CannotWriteStandardOutput(errno));
        }
        return FinishStandardOutput(0);
    }
    std::string encodeError;
    const std::string png = EncodePng(picture, encodeError);
    if (png.empty()) return Fail(CannotWrite(options.output, encodeError));
    const std::string error = WriteOutput(std::get<OutputPath>(out), options.output, png);
    return error.empty() ? 0 : Fail(error);
}

// The run from its arguments on: main has set up what needs no memory.
int Render(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseRenderArguments(args, [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec);
    });
    if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
        std::fputs(info->text.c_str(), stdout);
        return FinishStandardOutput(0);
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return Fail(error->message + " (see --help)");
    }
    const auto& options = std::get<RenderOptions>(parsed);
    // glibc's malloc counts the processors, reading a file on a descriptor of its own, when a
    // ninth thread first needs an arena: that would take the one descriptor that a run needs
    // beside the standard three while another worker's file is being written. Set here, its limit
    // is glibc's own, 8 arenas a processor, and never read.
    mallopt(M_ARENA_MAX, static_cast<int>(8 * std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))));
    if (ToStream(options)) {
        if (isatty(STDOUT_FILENO) != 0) {
            return Fail(
                "-o - writes binary PPM images to standard output, which is a terminal: "
                "pipe it into a program or redirect it to a file");
        }
        EnlargePipe(STDOUT_FILENO);
    }
    try {
        if (options.list) return PrintList(options);
        if (options.animation != RenderOptions::Animation::None) return WriteAnimation(options);
        if (options.frame == RenderOptions::Frame::Days) return WriteFrameRange(options);
        return WriteOneFrame(options);
    } catch (const std::bad_alloc&) {
        // Put together without the memory that has run out.
        char line[64];
        std::snprintf(line, sizeof line, "not enough memory for a %dx%d frame",
                      options.PictureWidth(), options.PictureHeight());
        return Fail(line);
    } catch (const std::system_error& error) {
        return Fail(std::string("cannot start: ") + error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramName("orrery-render");
    InitFpu();
    ReserveStandardDescriptors();
    // Past a file-size limit a write should fail with an error we report, not end the process
    // with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every allocation of the run is made in here, the arguments' first.
    try {
        return Render(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory");
    }
}
