// The baseline that bench/render_sequence.sh times orrery-render's --days sequence against,
// without its palette encoder and its workers: one frame at a time on one thread, each encoded by
// QImageWriter as a truecolour PNG at its default level and written through the same output paths
// as orrery-render's (a temporary file renamed into place). Run:
//   build/bench/old_png_sequence FIRST LAST DIR

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

#include "canvas/raster_canvas.h"
#include "qimage_png.h"
#include "render/frames.h"
#include "tools/output/atomic_file.h"
#include "tools/output/output_path.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "old_png_sequence: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: old_png_sequence FIRST LAST DIR");
    const std::int32_t first = std::stoi(argv[1]);
    const std::int32_t last = std::stoi(argv[2]);
    const std::filesystem::path dir = argv[3];
    Surface surface(kStoredPaintBoxSide, kStoredPaintBoxSide);
    RasterCanvas canvas(surface);
    for (std::int64_t day = first; day <= last; ++day) {
        DrawTickFrameOfDay(canvas, kStoredPaintBoxSide, kStoredPaintBoxSide,
                           static_cast<std::int32_t>(day));
        const std::string path = (dir / ("day-" + std::to_string(day) + ".png")).string();
        const auto out = ResolveOutputPath(path);
        if (const auto* refusal = std::get_if<std::string>(&out)) return Fail(*refusal);
        std::string encodeError;
        const std::string png = EncodeWithQImageWriter(surface, encodeError);
        if (png.empty())
            return Fail("cannot encode day " + std::to_string(day) + ": " + encodeError);
        if (const std::string error = WriteOutput(std::get<OutputPath>(out), path, png);
            !error.empty()) {
            return Fail(error);
        }
    }
    return 0;
}
