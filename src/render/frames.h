#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"

/// The tick frame: advances DayCount by one day (wrapping), hands the day's decimal text to
/// `showDay` before anything is drawn, then draws the whole scene of that day on a paint box
/// of `width` x `height`.
void DrawTickFrame(TCanvas& canvas, int width, int height,
                   const std::function<void(const std::string&)>& showDay);

/// The initial scene: sets DayCount to 0 and draws the scene of day 0.
void DrawInitialScene(TCanvas& canvas, int width, int height);
