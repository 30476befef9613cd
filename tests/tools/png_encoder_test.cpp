#include "tools/render/png_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "canvas/raster_canvas.h"
#include "forms/surface_image.h"
#include "render/frames.h"

namespace {

Surface DayFrame(std::int32_t day) {
    Surface surface(705, 705);
    RasterCanvas canvas(surface);
    DrawTickFrameOfDay(canvas, 705, 705, day);
    return surface;
}

// A surface whose pixel (x, y) is colour(x, y) with the top byte set, as a surface holds it.
Surface Painted(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) surface.SetPixel(x, y, 0xFF000000 | colour(x, y));
    }
    return surface;
}

std::string Encode(const Surface& surface) {
    std::string error;
    std::string png = EncodePng(surface, error);
    EXPECT_FALSE(png.empty()) << error;
    return png;
}

// Decodes with Qt, so that the check does not trust the encoder's own reading of its format.
QImage Decode(const std::string& png) {
    return QImage::fromData(QByteArray::fromRawData(png.data(), static_cast<int>(png.size())),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

constexpr char kPalette = 3;
constexpr char kTruecolour = 2;

struct Case {
    const char* name;
    std::function<Surface()> make;
    char colourType;  ///< in IHDR: which of the encoder's two forms the surface takes
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PngRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(PngRoundTrip, DecodesToTheSurfacesPixels) {
    const Surface surface = GetParam().make();
    const std::string png = Encode(surface);
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], GetParam().colourType) << "colour type in IHDR";
    const QImage decoded = Decode(png);
    ASSERT_EQ(decoded.width(), surface.Width());
    ASSERT_EQ(decoded.height(), surface.Height());
    int differing = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (decoded.pixel(x, y) == surface.Pixel(x, y)) continue;
            if (differing++ == 0) {
                ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex
                              << decoded.pixel(x, y) << " instead of " << surface.Pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, PngRoundTrip,
    ::testing::Values(
        Case{"Day10000", [] { return DayFrame(10000); }, kPalette},
        Case{"Day1", [] { return DayFrame(1); }, kPalette},
        Case{"OnePixel", [] { return Painted(1, 1, [](int, int) { return 0x123456; }); }, kPalette},
        Case{"Column3x700",
             [] { return Painted(3, 700, [](int x, int y) { return x * 0x400000u + y % 7; }); },
             kPalette},
        Case{"Row700x3",
             [] { return Painted(700, 3, [](int x, int y) { return x / 50 * 0x10101u + y; }); },
             kPalette},
        // The palette's limit: 256 colours still fit, 257 go out in truecolour.
        Case{"Exactly256Colours",
             [] { return Painted(16, 16, [](int x, int y) { return 0x0F0F0Fu * x + 0xF0u * y; }); },
             kPalette},
        Case{"Colours257", [] { return Painted(257, 1, [](int x, int) { return x << 8; }); },
             kTruecolour},
        Case{"Gradient",
             [] {
                 return Painted(300, 200, [](int x, int y) {
                     return (x * 255 / 299) << 16 | (y * 255 / 199) << 8 | ((x ^ y) & 0xFF);
                 });
             },
             kTruecolour},
        // 256 colours in noise: over a megabyte of image data, more than one IDAT chunk holds.
        Case{"NoiseOfSeveralIdatChunks",
             [] {
                 std::mt19937 random(11);
                 return Painted(1200, 1000, [&](int, int) {
                     const std::uint32_t k = random() % 256;
                     return k << 16 | (255 - k);
                 });
             },
             kPalette}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The baseline the encoder is measured against: QImageWriter's truecolour PNG.
TEST(PngEncoder, FrameIsNoLargerThanQImageWritersTruecolour) {
    const Surface frame = DayFrame(365);
    const std::string png = Encode(frame);
    QByteArray truecolour;
    QBuffer buffer(&truecolour);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    ASSERT_TRUE(writer.write(SurfaceImage(frame))) << writer.errorString().toStdString();
    EXPECT_LE(png.size(), static_cast<std::size_t>(truecolour.size()));
}

// An encoder that keeps its memory from one surface to the next gives each the file that a
// fresh one gives, whatever it encoded before: a frame, one of more than 256 colours, a larger
// and a smaller surface, an empty one (refused), the first frame again.
TEST(PngEncoder, KeptFromSurfaceToSurfaceGivesTheSameBytesAsAFreshOne) {
    const Surface surfaces[] = {
        DayFrame(42),
        Painted(257, 3, [](int x, int y) { return x << 8 | y; }),
        Painted(1200, 1000, [](int x, int y) { return (x / 100 + y / 100) % 7 * 0x102030u; }),
        Painted(1, 1, [](int, int) { return 0x123456; }),
        Surface(),
        DayFrame(42),
    };
    PngEncoder kept;
    for (std::size_t i = 0; i < std::size(surfaces); ++i) {
        std::string keptError, freshError;
        const std::string fresh = EncodePng(surfaces[i], freshError);
        EXPECT_EQ(kept.Encode(surfaces[i], keptError), fresh) << "surface " << i;
        EXPECT_EQ(keptError, freshError) << "surface " << i;
    }
}

TEST(PngEncoder, EmptySurfaceIsAnError) {
    std::string error;
    EXPECT_EQ(EncodePng(Surface(), error), "");
    EXPECT_NE(error, "");
}

}  // namespace
