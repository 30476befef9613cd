/*
 * Guards the look of two whole frames, the initial scene and the tick frame of day 10000, by
 * drawing each on a 705 x 705 surface and comparing it with a stored PNG. The drawing goes from
 * the render functions through a RasterCanvas into the surface, which SurfaceImage turns into a
 * QImage for the comparison.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "canvas/raster_canvas.h"
#include "forms/surface_image.h"
#include "render/frames.h"

namespace {

// Renders a frame and compares it pixel for pixel with a golden PNG made by orrery-render
// (scripts/update-goldens.sh). On a mismatch NAME.actual.png is written beside the golden.
void ExpectMatchesGolden(const std::string& name, const Surface& surface) {
    const std::string goldenPath = std::string(GOLDEN_DIR) + "/" + name + ".png";
    QImage golden(QString::fromStdString(goldenPath));
    ASSERT_FALSE(golden.isNull()) << "cannot read " << goldenPath;
    // RGB32 has no alpha, so pixel() gives 0xFF in the top byte whatever the PNG stored.
    golden = golden.convertToFormat(QImage::Format_RGB32);
    const QImage actual = SurfaceImage(surface);
    // The loop reads both images at the same x and y, so a size mismatch must end the check first.
    ASSERT_EQ(golden.size(), actual.size());
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (golden.pixel(x, y) != actual.pixel(x, y)) ++differing;
        }
    }
    if (differing != 0) {
        const std::string actualPath = std::string(GOLDEN_DIR) + "/" + name + ".actual.png";
        if (actual.save(QString::fromStdString(actualPath))) {
            ADD_FAILURE() << differing << " pixels differ from " << goldenPath << "; see "
                          << actualPath;
        } else {
            ADD_FAILURE() << differing << " pixels differ from " << goldenPath
                          << "; the drawn frame could not be written to " << actualPath;
        }
    }
}

TEST(Golden, InitialScene) {
    Surface surface(705, 705);
    RasterCanvas canvas(surface);
    SceneState scene;
    DrawInitialScene(canvas, scene, 705, 705);
    ExpectMatchesGolden("initial", surface);
}

TEST(Golden, TickFrameOfDay10000) {
    Surface surface(705, 705);
    RasterCanvas canvas(surface);
    // The day is given directly and no SceneState is needed; 10000 is the day drawn, not the count
    // before the tick.
    DrawTickFrameOfDay(canvas, 705, 705, 10000);
    ExpectMatchesGolden("day-10000", surface);
}

}  // namespace
