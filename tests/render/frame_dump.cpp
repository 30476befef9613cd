// Writes what the frames are, so that a build for another platform can be compared with this
// machine's (scripts/windows-test.sh): a frame's pixels as a binary PPM, or one line per day of a
// range of tick frames with the count and a digest of its shapes.
//   render_frame_dump initial|DAY FILE.ppm
//   render_frame_dump shapes FIRST LAST STEP FILE
// Files are written in binary mode, so that Windows puts no carriage return in them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "canvas/raster_canvas.h"
#include "canvas/recording_canvas.h"
#include "render/frames.h"

namespace {

constexpr int kSide = kStoredPaintBoxSide;

bool WritePpm(const Surface& surface, std::FILE* out) {
    std::fprintf(out, "P6\n%d %d\n255\n", surface.Width(), surface.Height());
    std::string row(static_cast<std::size_t>(surface.Width()) * 3, '\0');
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* pixel = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            row[3 * x] = static_cast<char>(pixel[x] >> 16);
            row[3 * x + 1] = static_cast<char>(pixel[x] >> 8);
            row[3 * x + 2] = static_cast<char>(pixel[x]);
        }
        if (std::fwrite(row.data(), 1, row.size(), out) != row.size()) return false;
    }
    return true;
}

// FNV-1a over every field of every shape, in drawing order.
std::uint64_t ShapesDigest(const RecordingCanvas& canvas) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto add = [&hash](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001b3u;
        }
    };
    for (const auto& s : canvas.Shapes()) {
        add(s.kind == RecordingCanvas::Kind::Rectangle ? 0 : 1);
        for (const int coordinate : {s.X1, s.Y1, s.X2, s.Y2})
            add(static_cast<std::uint32_t>(coordinate));
        add(static_cast<std::uint32_t>(s.color));
    }
    return hash;
}

bool WriteShapes(std::int64_t first, std::int64_t last, std::int64_t step, std::FILE* out) {
    for (std::int64_t day = first; day <= last; day += step) {
        RecordingCanvas canvas;
        DrawTickFrameOfDay(canvas, kSide, kSide, static_cast<std::int32_t>(day));
        if (std::fprintf(out, "day %lld: %zu shapes, digest %016llx\n", static_cast<long long>(day),
                         canvas.Shapes().size(),
                         static_cast<unsigned long long>(ShapesDigest(canvas))) < 0) {
            return false;
        }
    }
    return true;
}

int Usage() {
    std::fputs(
        "usage: render_frame_dump initial|DAY FILE.ppm\n"
        "       render_frame_dump shapes FIRST LAST STEP FILE\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const bool shapes = what == "shapes";
    if (argc != (shapes ? 6 : 3)) return Usage();
    const char* path = argv[argc - 1];
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::perror(path);
        return 1;
    }
    bool written = false;
    if (shapes) {
        const std::int64_t step = std::strtoll(argv[4], nullptr, 10);
        if (step <= 0) return Usage();
        written = WriteShapes(std::strtoll(argv[2], nullptr, 10),
                              std::strtoll(argv[3], nullptr, 10), step, out);
    } else {
        Surface surface(kSide, kSide);
        RasterCanvas canvas(surface);
        if (what == "initial") {
            SceneState scene;
            DrawInitialScene(canvas, scene, kSide, kSide);
        } else {
            DrawTickFrameOfDay(canvas, kSide, kSide,
                               static_cast<std::int32_t>(std::strtol(what.c_str(), nullptr, 10)));
        }
        written = WritePpm(surface, out);
    }
    if (std::fclose(out) != 0 || !written) {
        std::perror(path);
        return 1;
    }
    return 0;
}
