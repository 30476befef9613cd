#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "render/frames.h"
#include "tools/render/ppm_stream.h"

namespace {

// Every pixel encoded anew, by an image that has seen nothing before.
std::string Fresh(const Surface& surface) {
    PpmImage image;
    image.Update(surface, {}, true);
    return image.Bytes();
}

// One surface drawn on frame after frame, as a worker of a stream draws, its image kept: after
// every frame the kept image must be byte for byte the surface encoded afresh.
class KeptPpmImage : public testing::Test {
protected:
    Surface surface{kStoredPaintBoxSide, kStoredPaintBoxSide};
    RasterCanvas canvas{surface};
    PpmImage kept;

    void Frames(std::int32_t first, int count, std::int32_t step = 1) {
        std::int32_t day = first;
        for (int i = 0; i < count; ++i) {
            DrawTickFrameOfDay(canvas, surface.Width(), surface.Height(), day);
            Check("day " + std::to_string(day));
            day = static_cast<std::int32_t>(static_cast<std::uint32_t>(day) +
                                            static_cast<std::uint32_t>(step));
        }
    }

    void Check(const std::string& what) {
        kept.Update(surface, canvas.Changes(), canvas.ChangedEverything());
        canvas.ForgetChanges();
        const std::string fresh = Fresh(surface);
        ASSERT_EQ(kept.Bytes().size(), fresh.size()) << what;
        if (kept.Bytes() == fresh) return;
        const auto at = std::mismatch(fresh.begin(), fresh.end(), kept.Bytes().begin()).first;
        FAIL() << what << ": the kept image differs from a fresh one from byte "
               << (at - fresh.begin()) << " on";
    }
};

TEST_F(KeptPpmImage, EqualsAFreshOneFrameAfterFrame) {
    Frames(1, 200);
    // A worker's frames are every Nth day of the run: they need not be consecutive days.
    Frames(5000, 50, 7);
    Frames(INT32_MAX - 30, 60);
    // A repaint of part of the surface: only what the clip lets through changes.
    canvas.SetClipRegion({{100, 100, 400, 250}, {100, 250, 250, 600}});
    SceneState scene;
    DrawInitialScene(canvas, scene, surface.Width(), surface.Height());
    canvas.ClearClipRegion();
    Check("a repaint of an L-shaped area");
    Frames(-3, 20);
}

TEST_F(KeptPpmImage, EqualsAFreshOneAcrossChangesOfSize) {
    Frames(1, 10);
    for (const auto& [width, height] : {std::pair{300, 200}, {1, 1}, {705, 705}, {800, 100}}) {
        surface.Resize(width, height);
        Frames(100, 10);
        EXPECT_EQ(kept.Bytes().substr(0, 3 + std::to_string(width).size()),
                  "P6\n" + std::to_string(width));
    }
}

TEST(PpmImage, HoldsTheHeaderThenRedGreenBlueOfEveryPixelByRows) {
    Surface surface(3, 2);
    const std::uint32_t pixels[] = {0xFF102030, 0xFFFFFFFF, 0xFF000001,
                                    0xFFA0B0C0, 0xFF0000FF, 0xFFFF0000};
    for (int i = 0; i < 6; ++i) surface.SetPixel(i % 3, i / 3, pixels[i]);
    static constexpr char kWant[] =
        "P6\n3 2\n255\n"
        "\x10\x20\x30\xFF\xFF\xFF\x00\x00\x01\xA0\xB0\xC0\x00\x00\xFF\xFF\x00\x00";
    EXPECT_EQ(Fresh(surface), std::string(kWant, sizeof kWant - 1));
}

}  // namespace
