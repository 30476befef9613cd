#pragma once

#include "tools/render/render_options.h"

/// The run of -o NAME.gif or -o NAME.apng: every frame drawn and encoded on every processor, as
/// what it changes in the frame before, and the animation written in frame order into one file
/// that appears whole or not at all. Returns the exit status, having said on stderr what went
/// wrong.
int WriteAnimation(const RenderOptions& options);
