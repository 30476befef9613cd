#pragma once

#include <cstdint>
#include <string>

#include "tools/render/frame_change.h"
#include "tools/render/palette.h"

/// The start of an animated GIF of `width` x `height` pixels in the colours of `palette` (at most
/// kMaxAnimationColours) that plays `plays` times, 0 for ever: the header, the screen, the global
/// colour table and the loop count. Encoded with giflib. Empty if it could not be encoded (the
/// reason then goes to `error`); throws std::bad_alloc when memory runs short.
std::string GifHeader(int width, int height, const Palette& palette, unsigned plays,
                      std::string& error);

/// One frame of the GIF that GifHeader began, shown for `delay` hundredths of a second and left in
/// place under the next: the box of `change`, whose pixels are indices of the palette or
/// `transparent` (the palette's size), which leaves the frame before showing. The transparent
/// pixels take the lowest index that the frame's colours leave free, so that its codes start as
/// short as they may. Empty with `error` set if it could not be encoded; throws std::bad_alloc
/// when memory runs short.
std::string GifFrame(const FrameChange& change, std::uint8_t transparent, unsigned delay,
                     std::string& error);

/// The last byte of a GIF.
inline constexpr char kGifTrailer = ';';

/// The delay of frame `index` of an animation of a frame every `milliseconds`, in the hundredths
/// of a second that a GIF counts: each frame's end rounded to the nearest, so that the frames
/// keep the pace on average whatever it is.
unsigned GifDelay(std::uint64_t index, unsigned milliseconds);
