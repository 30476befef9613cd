#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/canvas.h"
#include "model/scene_state.h"

/// The Sun's disc radius: the frame draws it at the centre before the catalogue.
inline constexpr int kSunRadius = 30;

/// The side of the square paint box in the window's stored layout: the size of a frame unless
/// asked otherwise.
inline constexpr int kStoredPaintBoxSide = 705;

/// Receives the day's decimal text before the tick frame draws anything.
using DayTextSink = std::function<void(const std::string&)>;

/// The tick frame: advances the scene's DayCount by one day (wrapping), hands the day's decimal
/// text to `showDay`, then draws the whole scene of that day on a paint box of `width` x `height`.
void DrawTickFrame(TCanvas& canvas, SceneState& scene, int width, int height,
                   const DayTextSink& showDay);

/// The initial scene: sets the scene's DayCount to 0 and draws the scene of day 0.
void DrawInitialScene(TCanvas& canvas, SceneState& scene, int width, int height);

/// What the window shows after the tick that brings its day counter to `day`: the tick frame on
/// an activated scene whose count stood at day - 1. Returns the scene as the frame leaves it.
SceneState DrawTickFrameOfDay(TCanvas& canvas, int width, int height, std::int32_t day);
