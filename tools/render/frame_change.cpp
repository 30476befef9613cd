/*
 * Reduces a frame to what it changes in the frame before: the smallest box around the differing
 * pixels, a palette index for each pixel in it, and a mark telling whether that pixel changed.
 * FindChange fills these and MakeUnchangedTransparent then rewrites the indices by the marks, so
 * it has to come second. Both surfaces must have the same size, since the current one's width and
 * height bound the reads of both.
 */
#include "tools/render/frame_change.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The first and one past the last column at which two rows of `width` pixels differ; nothing if
// they are the same.
std::optional<std::pair<int, int>> Differing(const std::uint32_t* a, const std::uint32_t* b,
                                             int width) {
    // Past this test some column differs, which is what stops the two unbounded scans below.
    if (std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof *a) == 0) return std::nullopt;
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = width;
    while (a[right - 1] == b[right - 1]) --right;
    return std::pair{left, right};
}

// The box of the pixels in which `current` differs from `previous`; empty if none does.
ClipRect ChangedBox(const Surface& previous, const Surface& current) {
    // Starts inside out, so the first differing row sets every side; if no row differs, Left stays
    // at or beyond Right, which FindChange tests for.
    ClipRect box{current.Width(), current.Height(), 0, 0};
    for (int y = 0; y < current.Height(); ++y) {
        const auto columns = Differing(previous.Row(y), current.Row(y), current.Width());
        if (!columns) continue;
        box.Left = std::min(box.Left, columns->first);
        box.Right = std::max(box.Right, columns->second);
        box.Top = std::min(box.Top, y);
        box.Bottom = y + 1;
    }
    return box;
}

}  // namespace

bool FindChange(const Surface* previous, const Surface& current, const Palette& palette,
                FrameChange& change) {
    change.frameWidth = current.Width();
    change.frameHeight = current.Height();
    change.box = {0, 0, current.Width(), current.Height()};
    if (previous) {
        change.box = ChangedBox(*previous, current);
        // An unchanged frame still gets a box of one pixel, marked as unchanged.
        if (change.box.Left >= change.box.Right) change.box = {0, 0, 1, 1};
    }
    const auto width = static_cast<std::size_t>(change.Width());
    change.indices.resize(width * static_cast<std::size_t>(change.Height()));
    change.changed.resize(change.indices.size());
    // Most of a box is runs of one colour: the index of the last pixel looked up serves the run.
    std::uint32_t last = current.Pixel(change.box.Left, change.box.Top);
    std::optional<std::uint8_t> lastIndex = palette.Find(last);
    if (!lastIndex) return false;
    std::size_t at = 0;
    for (int y = change.box.Top; y < change.box.Bottom; ++y) {
        const std::uint32_t* row = current.Row(y) + change.box.Left;
        const std::uint32_t* before = previous ? previous->Row(y) + change.box.Left : nullptr;
        for (std::size_t x = 0; x < width; ++x, ++at) {
            if (row[x] != last) {
                last = row[x];
                lastIndex = palette.Find(last);
                if (!lastIndex) return false;
            }
            change.indices[at] = *lastIndex;
            change.changed[at] = before == nullptr || before[x] != row[x];
        }
    }
    return true;
}

// Runs follow the order of the indices, across row ends. With 3 and 7 changed at the ends of 3 3 5
// 7 7 and the middle unchanged, only the 5 becomes transparent.
void MakeUnchangedTransparent(FrameChange& change, std::uint8_t transparent) {
    std::vector<std::uint8_t>& index = change.indices;
    const std::size_t size = index.size();
    for (std::size_t start = 0; start < size;) {
        if (change.changed[start] != 0) {
            ++start;
            continue;
        }
        std::size_t end = start;
        bool oneColour = true;
        for (; end < size && change.changed[end] == 0; ++end) {
            oneColour = oneColour && index[end] == index[start];
        }
        if (!oneColour) {
            // The ends of the run that continue a changed neighbour's colour keep their index; if
            // they meet, nothing is left to fill.
            std::size_t from = start;
            if (start > 0) {
                while (from < end && index[from] == index[start - 1]) ++from;
            }
            std::size_t to = end;
            if (end < size) {
                while (to > from && index[to - 1] == index[end]) --to;
            }
            std::fill(index.begin() + static_cast<std::ptrdiff_t>(from),
                      index.begin() + static_cast<std::ptrdiff_t>(to), transparent);
        }
        start = end;
    }
}
