#pragma once

#include "tools/render/render_options.h"

/// The run of --days with -o: every frame of the range drawn and encoded on every processor, put
/// out in day order as files in the folder or as a PPM stream on standard output. Returns the
/// exit status, having said on stderr what went wrong.
int WriteFrameRange(const RenderOptions& options);
