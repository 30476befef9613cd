// orrery-x87-check: compares the model's portable arithmetic with the x87 unit's own, disc by
// disc, over a hundred million discs, and lists the products that land within one unit in the
// last place of a whole number, with their boxes in the frame.

#include <cstdio>
#include <cstring>
#include <vector>

#include "canvas/recording_canvas.h"
#include "fpu/fpu.h"
#include "model/wrap.h"
#include "render/frames.h"
#include "tools/x87check/frame_discs.h"
#include "tools/x87check/x87_reference.h"

namespace {

struct Range {
    std::int32_t First;
    std::int64_t Count;
    std::int32_t Stride;
};

// 100,000 days around 0, 50,000 below and above the wrap, and 70,000 days spread over the whole
// 32-bit range: 270,000 frames of 378 discs.
constexpr Range kRanges[] = {
    {-50000, 100000, 1},
    {2147483647 - 49999, 50000, 1},
    {-2147483647 - 1, 50000, 1},
    {-2147483647 - 1 + 12345, 70000, 61356},
};

}  // namespace

int main(int argc, char** argv) {
    InitFpu();
    const bool listNear = argc > 1 && std::strcmp(argv[1], "--near-integers") == 0;
    if (argc > 1 && !listNear) {
        std::fputs("Usage: orrery-x87-check [--near-integers]\n", stderr);
        return 2;
    }
    SceneState scene;
    scene.FillAxisRatio();
    long long discs = 0;
    long long differences = 0;
    long long onWhole = 0;
    long long nearWhole = 0;
    for (const Range& range : kRanges) {
        for (std::int64_t i = 0; i < range.Count; ++i) {
            const std::int32_t day =
                WrapAdd(range.First,
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(i * range.Stride)));
            const std::vector<DiscArguments> frame = TickFrameDiscs(day);
            for (std::size_t index = 0; index < frame.size(); ++index) {
                const DiscArguments& disc = frame[index];
                ++discs;
                const double k =
                    disc.AxisRatioSlot == 0 ? 0 : scene.AxisRatio[disc.AxisRatioSlot - 1];
                const Offsets model = ModelOffsets(disc, scene.AxisRatio);
                const Offsets x87 = X87Offsets(disc.Rate, disc.Radius, k, disc.Day);
                if (!(model == x87) && ++differences <= 20) {
                    std::printf("DIFFERENT day %d %s: model (%d, %d), x87 (%d, %d)\n", day,
                                disc.Body.c_str(), model.X, model.Y, x87.X, x87.Y);
                }
                const NearWhole near =
                    disc.Day == 0 ? NearWhole::No
                                  : ProductNearWholeNumber(disc.Rate, disc.Radius, k, disc.Day);
                if (near == NearWhole::No) continue;
                ++(near == NearWhole::OnOne ? onWhole : nearWhole);
                if (listNear) {
                    // Every offset of the frame equals the x87's (or is listed as different), so
                    // the model's box is the x87's: the background and the Sun come first.
                    RecordingCanvas canvas;
                    DrawTickFrameOfDay(canvas, kStoredPaintBoxSide, kStoredPaintBoxSide, day);
                    const RecordingCanvas::Shape& box = canvas.Shapes().at(index + 2);
                    std::printf("%s: day %d, %s: (%d, %d, %d, %d)\n",
                                near == NearWhole::OnOne ? "on a whole number" : "within a unit",
                                day, disc.Body.c_str(), box.X1, box.Y1, box.X2, box.Y2);
                }
            }
        }
    }
    std::printf(
        "%lld discs compared: %lld with a product on a whole number, %lld within one unit "
        "in the last place of one; %lld differences\n",
        discs, onWhole, nearWhole, differences);
    return differences == 0 ? 0 : 1;
}
