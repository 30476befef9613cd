#pragma once

#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"
#include "tools/render/frame_change.h"

// --scale: a picture with every pixel of the paint box as a K x K square, made from the frame
// drawn at the paint box's own size, so that its pixels are exactly the frame's.

/// `frame` scaled `scale` times into `room`, which takes the size; `frame` itself at scale 1.
const Surface& ScaledUp(const Surface& frame, int scale, Surface& room);

/// Brings `scaled`, `frame` scaled `scale` times, up to date where drawing changed `frame`: the
/// boxes `changes`, or the whole when `changedEverything` or when `scaled` is not yet of the
/// scaled size. Returns the boxes of `scaled` that changed, as PpmImage::Update takes them.
std::vector<ClipRect> ScaleUpChanges(const Surface& frame, const std::vector<ClipRect>& changes,
                                     bool changedEverything, int scale, Surface& scaled);

/// `change` with every pixel as a `scale` x `scale` square: the frame's size, the box, each
/// index and each mark of what changed.
void ScaleUp(const FrameChange& change, int scale, FrameChange& scaled);
