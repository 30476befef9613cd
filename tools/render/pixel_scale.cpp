/*
 * Enlarges pictures by a whole factor, repeating pixels without blending them. Surfaces go through
 * ScaleBox, whether a whole frame or only its changed boxes is wanted; palette-index frames go
 * through ScaleUp, whose arrays hold just the box. Both paths widen a row once and copy the result
 * downwards. Nothing is kept here between calls: a partial update relies on the caller's surface
 * still holding the enlarged previous frame.
 */
#include "tools/render/pixel_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

std::size_t Size(int n) {
    return static_cast<std::size_t>(n);
}

// Each of `count` items from `from` repeated `scale` times at `to`.
template <typename T>
void RepeatEach(const T* from, std::size_t count, int scale, T* to) {
    for (std::size_t i = 0; i < count; ++i, to += scale) std::fill_n(to, scale, from[i]);
}

// The box of `frame` scaled into `scaled`: each row of the box made once, then copied to the
// rows below it that the same row of the frame covers.
void ScaleBox(const Surface& frame, const ClipRect& box, int scale, Surface& scaled) {
    // Clipped before scaling, since a box may reach past the frame: at width 320, -5 to 330
    // becomes 0 to 320.
    const int left = std::max(box.Left, 0);
    const int right = std::min(box.Right, frame.Width());
    if (left >= right) return;
    const std::size_t width = Size(right - left) * Size(scale);
    for (int y = std::max(box.Top, 0); y < std::min(box.Bottom, frame.Height()); ++y) {
        std::uint32_t* first = scaled.Row(y * scale) + Size(left) * Size(scale);
        RepeatEach(frame.Row(y) + left, Size(right - left), scale, first);
        // Starts at 1 because `first` is already row 0 of the group: at scale 3, frame row 2 fills
        // row 6 and is copied to 7 and 8.
        for (int r = 1; r < scale; ++r) {
            std::memcpy(scaled.Row(y * scale + r) + Size(left) * Size(scale), first,
                        width * sizeof *first);
        }
    }
}

ClipRect Whole(const Surface& surface) {
    return {0, 0, surface.Width(), surface.Height()};
}

}  // namespace

const Surface& ScaledUp(const Surface& frame, int scale, Surface& room) {
    if (scale == 1) return frame;
    ScaleUpChanges(frame, {}, true, scale, room);
    return room;
}

std::vector<ClipRect> ScaleUpChanges(const Surface& frame, const std::vector<ClipRect>& changes,
                                     bool changedEverything, int scale, Surface& scaled) {
    const int width = frame.Width() * scale;
    const int height = frame.Height() * scale;
    // After a resize, pixels outside the boxes would not match the frame, so the whole is redrawn.
    if (scaled.Width() != width || scaled.Height() != height) {
        scaled.Resize(width, height);
        changedEverything = true;
    }
    if (changedEverything) {
        ScaleBox(frame, Whole(frame), scale, scaled);
        return {Whole(scaled)};
    }
    std::vector<ClipRect> boxes;
    boxes.reserve(changes.size());
    for (const ClipRect& box : changes) {
        ScaleBox(frame, box, scale, scaled);
        // Unlike the pixels drawn, the returned box is not clipped to the frame.
        boxes.push_back({box.Left * scale, box.Top * scale, box.Right * scale, box.Bottom * scale});
    }
    return boxes;
}

// The two must be distinct objects: `scaled` is written while `change` is still being read.
void ScaleUp(const FrameChange& change, int scale, FrameChange& scaled) {
    scaled.frameWidth = change.frameWidth * scale;
    scaled.frameHeight = change.frameHeight * scale;
    scaled.box = {change.box.Left * scale, change.box.Top * scale, change.box.Right * scale,
                  change.box.Bottom * scale};
    const std::size_t width = Size(change.Width());
    const std::size_t scaledWidth = Size(scaled.Width());
    scaled.indices.resize(scaledWidth * Size(scaled.Height()));
    scaled.changed.resize(scaled.indices.size());
    for (std::size_t y = 0; y < Size(change.Height()); ++y) {
        for (auto [from, to] : {std::pair{&change.indices, &scaled.indices},
                                std::pair{&change.changed, &scaled.changed}}) {
            // With width 2 and scale 3, row 1 starts at 1 * 3 * 6 = 18.
            std::uint8_t* first = to->data() + y * Size(scale) * scaledWidth;
            RepeatEach(from->data() + y * width, width, scale, first);
            for (int r = 1; r < scale; ++r) {
                std::memcpy(first + Size(r) * scaledWidth, first, scaledWidth);
            }
        }
    }
}
