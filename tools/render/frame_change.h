#pragma once

#include <cstdint>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"
#include "tools/render/palette.h"

/// The most colours an animation holds: one index is left for transparency.
inline constexpr std::size_t kMaxAnimationColours = 255;

/// A frame of an animation as what it changes in the frame before: the box that holds every
/// pixel that changed, and for each pixel of the box, row by row, the index of its colour in the
/// animation's palette and whether it changed.
struct FrameChange {
    int frameWidth = 0;  ///< the size of the whole frame
    int frameHeight = 0;
    ClipRect box;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> changed;  ///< 1 where the pixel differs from the frame before

    int Width() const { return box.Right - box.Left; }
    int Height() const { return box.Bottom - box.Top; }
};

/// Sets `change` to what `current` changes in `previous`, a frame of the same size; with no
/// previous frame every pixel is new. A frame the same as the one before is the box of its first
/// pixel, unchanged, since an image holds at least one. False if a pixel of the box has a colour
/// that `palette` lacks.
bool FindChange(const Surface* previous, const Surface& current, const Palette& palette,
                FrameChange& change);

/// Gives unchanged pixels of the box the index `transparent`, which shows the frame before
/// through them, where that makes the box's runs of one index longer: a stretch of unchanged
/// pixels between changed ones (rows follow one another) that is all one colour stays as it is,
/// and one of several colours is made transparent but for its ends that continue the colour of
/// the changed pixel next to them. Long runs are what LZW and deflate store cheaply.
void MakeUnchangedTransparent(FrameChange& change, std::uint8_t transparent);
