/*
 * Draws one tick frame per day into a canvas that compares shapes with a precomputed list of radii
 * and keeps none of them. The radii are built once per sweep, in drawing order. For each day the
 * canvas and the floating-point flags are reset, the frame is drawn and the results are tested;
 * the first fault ends the sweep.
 */
#include "tools/sweep/day_sweep.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "fpu/fpu.h"
#include "model/asteroid_belt.h"
#include "model/catalogue.h"
#include "model/wrap.h"
#include "render/frames.h"

namespace {

// The disc radius of every ellipse of a frame, in drawing order.
std::vector<int> ExpectedRadii() {
    std::vector<int> radii = {kSunRadius};
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) radii.push_back(row.DiscRadius);
    }
    // Both passes walk the same slots, so their iterations can be counted together: each one adds
    // the same radii.
    for (int i = 0; i < kFirstPassIterations + kSecondPassIterations; ++i) {
        for (const BeltSlot& slot : BeltSlots()) radii.push_back(slot.DiscRadius);
    }
    return radii;
}

// Checks each shape as it is drawn, without keeping it.
class CheckingCanvas : public TCanvas {
public:
    explicit CheckingCanvas(std::vector<int> radii) : radii_(std::move(radii)) {}

    // Must run before each frame: with an old count, the next background would be a fault.
    void StartFrame() {
        shapes_ = 0;
        fault_.clear();
    }

    void Rectangle(int X1, int Y1, int X2, int Y2) override {
        if (shapes_++ != 0) Fault("a rectangle after the first shape");
        if (X1 != 0 || Y1 != 0 || X2 != kStoredPaintBoxSide || Y2 != kStoredPaintBoxSide)
            Fault("the background is not the paint box");
    }

    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        // The background takes count 0, so the first ellipse gets disc 0, the Sun. With no shape
        // before it, disc wraps to the largest size_t, and the test below returns before radii_ is
        // indexed.
        const std::size_t disc = shapes_++ - 1;
        if (shapes_ == 1 || disc >= radii_.size()) {
            Fault("ellipse " + std::to_string(shapes_) + " out of order");
            return;
        }
        // In 64 bits the subtraction of far-apart coordinates cannot overflow. A radius of 5 needs
        // a side of 10.
        const long long side = 2LL * radii_[disc];
        if (static_cast<long long>(X2) - X1 != side || static_cast<long long>(Y2) - Y1 != side) {
            Fault("ellipse " + std::to_string(shapes_) + " is not a square of side " +
                  std::to_string(side));
        }
    }

    std::size_t Shapes() const { return shapes_; }
    const std::string& FaultText() const { return fault_; }

private:
    void Fault(const std::string& what) {
        if (fault_.empty()) fault_ = what;
    }

    std::vector<int> radii_;
    std::size_t shapes_ = 0;
    std::string fault_;
};

}  // namespace

SweepReport SweepDays(std::int32_t first, std::uint64_t count,
                      const volatile std::sig_atomic_t* stop) {
    const std::vector<int> radii = ExpectedRadii();
    CheckingCanvas canvas(radii);
    SweepReport report;
    for (std::uint64_t i = 0; i < count && !*stop; ++i) {
        // From first = 2147483647, i = 1 gives day -2147483648.
        const std::int32_t day =
            WrapAdd(first, static_cast<std::int32_t>(static_cast<std::uint32_t>(i)));
        canvas.StartFrame();
        // The flags are sticky: without this, one raised earlier would be blamed on this day.
        ClearFpuFaults();
        const SceneState after =
            DrawTickFrameOfDay(canvas, kStoredPaintBoxSide, kStoredPaintBoxSide, day);
        // Set before the tests, so a day with a fault counts as checked.
        report.lastDay = day;
        ++report.daysChecked;
        std::string fault = canvas.FaultText();
        // A surplus shape has already set a fault, so this catches a frame that ended early.
        if (fault.empty() && canvas.Shapes() != radii.size() + 1) {
            fault = std::to_string(canvas.Shapes()) + " shapes, not " +
                    std::to_string(radii.size() + 1);
        }
        if (fault.empty() && after.DayCount != day)
            fault = "DayCount is " + std::to_string(after.DayCount) + " after the frame";
        if (fault.empty()) {
            try {
                CheckFpuFaults();
            } catch (const EMathError& error) {
                fault = error.what();
            }
        }
        if (!fault.empty()) {
            report.fault = "day " + std::to_string(day) + ": " + fault;
            break;
        }
    }
    return report;
}

std::string DescribeSweep(const SweepReport& report, std::int32_t first, double seconds,
                          int stopSignal) {
    char line[160];
    if (report.daysChecked == 0) {
        // Stopped before the first day: there is no range or rate to give.
        std::snprintf(line, sizeof line, "checked no days in %.1f s\n", seconds);
    } else {
        // A time of 0 is taken as 1 second, which avoids a division by zero.
        std::snprintf(
            line, sizeof line, "checked %llu days from %d to %d in %.1f s: %.0f days per second\n",
            static_cast<unsigned long long>(report.daysChecked), first, report.lastDay, seconds,
            static_cast<double>(report.daysChecked) / (seconds > 0 ? seconds : 1));
    }
    std::string text = line;
    // A fault takes precedence over a signal that arrived during the same day.
    if (!report.fault.empty()) return text + "FAULT at " + report.fault + "\n";
    if (stopSignal != 0) {
        text += "stopped by " + std::string(strsignal(stopSignal));
        if (report.daysChecked == 0) return text + " before day " + std::to_string(first) + "\n";
        return text + " after day " + std::to_string(report.lastDay) + "\n";
    }
    return text + "all frames sound\n";
}
