// The ellipse rasterizer against a literal, step-by-step Zingl trace.
#include "canvas/ellipse_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"

namespace {

using i64 = std::int64_t;
using i128 = __int128;

constexpr std::uint32_t kBackground = 0xFF808080;
constexpr TColor kBrush = clRed;

// A part of the picture: columns X..X+Width-1, rows Y..Y+Height-1 of the box's coordinates.
struct Window {
    i64 X, Y;
    int Width, Height;
};

std::size_t Index(i64 n) {
    return static_cast<std::size_t>(n);
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + '\n';
    return text;
}

// The window as text, a row per line: '#' pen, 'o' brush, '.' untouched.
std::string Drawn(i64 w, i64 h, const Window& window) {
    Surface surface(window.Width, window.Height, kBackground);
    RasterCanvas canvas(surface);
    canvas.Brush.Color = kBrush;
    canvas.Ellipse(static_cast<int>(-window.X), static_cast<int>(-window.Y),
                   static_cast<int>(w - window.X), static_cast<int>(h - window.Y));
    std::vector<std::string> rows(Index(window.Height), std::string(Index(window.Width), '.'));
    for (int y = 0; y < window.Height; ++y) {
        for (int x = 0; x < window.Width; ++x) {
            const std::uint32_t pixel = surface.Pixel(x, y);
            if (pixel != kBackground) rows[Index(y)][Index(x)] = pixel == 0xFF000000 ? '#' : 'o';
        }
    }
    return Joined(rows);
}

// Zingl's plotEllipseRect in its basic form, as published but without the extra x-step test,
// for the box (0,0)-(w-1,h-1), shown like Drawn(): outline where it plots, brush strictly
// between a row's leftmost and rightmost plotted pixels. Plotting outside the box fails.
std::string Traced(i64 w, i64 h, const Window& window) {
    std::vector<i64> leftmost(Index(h), w);
    std::vector<i64> rightmost(Index(h), -1);
    std::vector<std::string> rows(Index(window.Height), std::string(Index(window.Width), '.'));
    const auto plot = [&](i64 x, i64 y) {
        if (x < 0 || x >= w || y < 0 || y >= h) {
            ADD_FAILURE() << "the trace plots (" << x << "," << y << ") outside " << w << "x" << h;
            return;
        }
        leftmost[Index(y)] = std::min(leftmost[Index(y)], x);
        rightmost[Index(y)] = std::max(rightmost[Index(y)], x);
        const i64 col = x - window.X;
        const i64 row = y - window.Y;
        if (col >= 0 && col < window.Width && row >= 0 && row < window.Height) {
            rows[Index(row)][Index(col)] = '#';
        }
    };

    i64 x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    const i128 a = x1 - x0, b = y1 - y0, b1 = b & 1;
    i128 dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    i128 err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    const i128 a8 = 8 * a * a, b8 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        const i128 e2 = 2 * err;
        if (e2 <= dy) {
            y0++;
            y1--;
            err += dy += a8;
        }
        if (e2 >= dx) {
            x0++;
            x1--;
            err += dx += b8;
        }
    } while (x0 <= x1);
    while (y0 - y1 < b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }

    for (i64 row = 0; row < window.Height; ++row) {
        const i64 y = window.Y + row;
        if (y < 0 || y >= h) continue;
        for (i64 col = 0; col < window.Width; ++col) {
            const i64 x = window.X + col;
            char& pixel = rows[Index(row)][Index(col)];
            if (pixel == '.' && leftmost[Index(y)] < x && x < rightmost[Index(y)]) pixel = 'o';
        }
    }
    return Joined(rows);
}

// The whole box with a one-pixel margin, to see that nothing lands outside it.
Window Around(i64 w, i64 h) {
    return {-1, -1, static_cast<int>(w + 2), static_cast<int>(h + 2)};
}

void ExpectMatchesTrace(i64 w, i64 h) {
    const Window window = Around(w, h);
    EXPECT_EQ(Drawn(w, h, window), Traced(w, h, window)) << "box " << w << " x " << h;
}

// GDI draws nothing for a 1 x 1 box, where the trace plots one pixel (see the canvas tests).
TEST(EllipseRaster, MatchesTheTraceForEveryBoxUpTo64) {
    for (i64 w = 1; w <= 64; ++w) {
        for (i64 h = 1; h <= 64; ++h) {
            if (w * h > 1) ExpectMatchesTrace(w, h);
        }
    }
}

TEST(EllipseRaster, MatchesTheTraceForLargerFlatAndThinBoxes) {
    for (i64 w = 65; w <= 400; w += 37) {
        for (i64 h = 3; h <= 400; h += 53) ExpectMatchesTrace(w, h);
    }
    for (i64 n = 65; n <= 400; n += 15) {
        for (i64 thin = 1; thin <= 3; ++thin) {
            ExpectMatchesTrace(thin, n);
            ExpectMatchesTrace(n, thin);
        }
    }
    ExpectMatchesTrace(400, 400);
    ExpectMatchesTrace(399, 400);
}

// The closing loop of the trace stops one row short of the box's ends on tall, narrow boxes;
// the rasterizer keeps that, so a 1 x 3 ellipse is its middle pixel.
TEST(EllipseRaster, TallNarrowBoxesKeepTheTraceShortOfTheirEnds) {
    EXPECT_EQ(Drawn(1, 3, {0, 0, 1, 3}), ".\n#\n.\n");
    EXPECT_EQ(Drawn(4, 7, {0, 0, 4, 7}), "....\n.##.\n#oo#\n#oo#\n#oo#\n.##.\n....\n");
}

// On big boxes only a window is drawn, so each row's entry is found without walking the trace
// from its start; windows around the curve at several angles must still match it.
TEST(EllipseRaster, WindowsOfBigBoxesMatchTheTrace) {
    struct Size {
        i64 w, h;
    };
    const Size sizes[] = {
        {100000, 100000}, {99999, 100000}, {65537, 3001}, {777, 90001}, {40000, 2}};
    for (const Size& size : sizes) {
        for (double degrees = 0; degrees < 360; degrees += 22.5) {
            const double angle = degrees * 3.14159265358979 / 180;
            const double cx = (size.w - 1) / 2.0 + (size.w - 1) / 2.0 * std::cos(angle);
            const double cy = (size.h - 1) / 2.0 - (size.h - 1) / 2.0 * std::sin(angle);
            const Window window{static_cast<i64>(cx) - 24, static_cast<i64>(cy) - 24, 48, 48};
            EXPECT_EQ(Drawn(size.w, size.h, window), Traced(size.w, size.h, window))
                << "box " << size.w << " x " << size.h << " at " << degrees << " degrees";
        }
    }
}

// Asking for a few rows must give what asking for all of them gives, from any starting row.
TEST(EllipseRowSpans, AnyRunOfRowsMatchesTheWholeBox) {
    for (i64 w = 1; w <= 40; ++w) {
        for (i64 h = 1; h <= 40; ++h) {
            const std::vector<RowSpan> all = EllipseRowSpans(w, h, 0, h - 1);
            for (i64 first = 0; first < h; ++first) {
                const i64 last = std::min(first + 2, h - 1);
                const std::vector<RowSpan> want(all.begin() + first, all.begin() + last + 1);
                EXPECT_EQ(EllipseRowSpans(w, h, first, last), want)
                    << w << " x " << h << " rows " << first << ".." << last;
            }
        }
    }
}

}  // namespace
