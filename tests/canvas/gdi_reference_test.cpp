// The canvas against the pixel masks recorded from GDI (data/gdi-shapes.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"

namespace {

// The grey differs from both the pen and the brush, so untouched pixels can be told from painted
// ones.
constexpr std::uint32_t kBackground = 0xFF808080;
constexpr TColor kBrush = clLime;

// One recorded shape: the corners to pass to the canvas and the expected picture, with '#' for
// pen, 'o' for brush and '.' for untouched. The corner x2, y2 is exclusive: a rectangle 5 wide
// runs from 20 to 25.
struct Mask {
    std::string name;
    bool ellipse;
    int x1, y1, x2, y2;
    std::vector<std::string> rows;
};

// Reads the ellipse masks ("-- n=4 (r=2): Ellipse(10, 10, 14, 14) --" and the rows below it)
// and the small rectangles ("R 5x3: ##### / #ooo# / #####  (painted outside: 0)").
std::vector<Mask> ReadMasks(std::istream& in) {
    const std::regex ellipse(R"(^-- (n=\d+).*Ellipse\((-?\d+), (-?\d+), (-?\d+), (-?\d+)\) --$)");
    // A rectangle recorded with another outside count does not match, so it yields no mask and its
    // name is then missing from the test's set.
    const std::regex rectangle(R"(^R (\d+)x(\d+): (.*?)  \(painted outside: 0\)$)");
    std::vector<Mask> masks;
    std::string line;
    bool inEllipse = false;
    // The order of the branches matters. A header starts a new mask even right after another one's
    // rows, and while an ellipse is open every other non-empty line is one of its rows. A blank
    // line closes the ellipse, and a rectangle line is recognised after that.
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, ellipse)) {
            masks.push_back({m[1],
                             true,
                             std::stoi(m[2]),
                             std::stoi(m[3]),
                             std::stoi(m[4]),
                             std::stoi(m[5]),
                             {}});
            inEllipse = true;
        } else if (inEllipse && !line.empty()) {
            masks.back().rows.push_back(line);
        } else if (std::regex_match(line, m, rectangle)) {
            inEllipse = false;
            const int w = std::stoi(m[1]);
            const int h = std::stoi(m[2]);
            // The record gives just a size, so the box is placed with its top left corner at (20,
            // 30).
            Mask mask{"R " + std::string(m[1]) + "x" + std::string(m[2]),
                      false,
                      20,
                      30,
                      20 + w,
                      30 + h,
                      {}};
            const std::string rows = m[3];
            // For "##### / #ooo# / #####" the separators are found at 5 and 13, so rows start at
            // 0, 8 and 16. The last search gives npos, which takes the rest of the text and ends
            // the loop.
            for (std::size_t at = 0; at != std::string::npos;) {
                const std::size_t end = rows.find(" / ", at);
                mask.rows.push_back(rows.substr(at, end == std::string::npos ? end : end - at));
                at = end == std::string::npos ? end : end + 3;
            }
            masks.push_back(mask);
        } else {
            inEllipse = false;
        }
    }
    return masks;
}

std::vector<Mask> LoadMasks() {
    std::ifstream in(GDI_SHAPES);
    if (!in) {
        ADD_FAILURE() << "cannot read the GDI reference masks at " << GDI_SHAPES;
        return {};
    }
    return ReadMasks(in);
}

// What the mask expects at (x, y) of the surface: outside the box nothing may be painted.
char Expected(const Mask& mask, int x, int y) {
    const int col = x - mask.x1;
    const int row = y - mask.y1;
    // Positions outside the recorded rows read as untouched, which lets the test compare the whole
    // surface. The sign is checked before the casts to size_t below.
    if (row < 0 || row >= static_cast<int>(mask.rows.size())) return '.';
    const std::string& text = mask.rows[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(text.size())) return '.';
    return text[static_cast<std::size_t>(col)];
}

TEST(GdiReference, EveryMaskIsDrawnExactly) {
    const std::vector<Mask> masks = LoadMasks();
    std::set<std::string> names;
    for (const Mask& mask : masks) names.insert(mask.name);
    const std::set<std::string> want = {"n=4",   "n=6",   "n=8",   "n=12",  "n=14",  "n=16",
                                        "n=28",  "n=32",  "n=36",  "n=40",  "n=60",  "R 1x1",
                                        "R 2x2", "R 3x3", "R 4x4", "R 5x3", "R 1x4", "R 4x1"};
    // Without this stop, an empty or half-read file would leave the loop below with little or
    // nothing to compare, and the test would pass.
    ASSERT_EQ(names, want) << "the reference file no longer reads as expected";

    for (const Mask& mask : masks) {
        // Each mask gets a fresh surface, so no earlier shape shows through.
        Surface surface(260, 260, kBackground);
        RasterCanvas canvas(surface);
        canvas.Brush.Color = kBrush;
        if (mask.ellipse) {
            canvas.Ellipse(mask.x1, mask.y1, mask.x2, mask.y2);
        } else {
            canvas.Rectangle(mask.x1, mask.y1, mask.x2, mask.y2);
        }
        int wrong = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const std::uint32_t pixel = surface.Pixel(x, y);
                // A colour that is none of the three becomes '?', which differs from '#', 'o' and
                // '.' and so counts as wrong.
                const char got = pixel == 0xFF000000             ? '#'
                                 : pixel == ColorToPixel(kBrush) ? 'o'
                                 : pixel == kBackground          ? '.'
                                                                 : '?';
                // The && raises the count on a mismatch alone. With 12 wrong pixels, five are
                // reported one by one and the check after the loops shows 12.
                if (got != Expected(mask, x, y) && ++wrong <= 5) {
                    ADD_FAILURE() << mask.name << " at (" << x << "," << y << "): drew '" << got
                                  << "', GDI has '" << Expected(mask, x, y) << "'";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << mask.name;
    }
}

}  // namespace
