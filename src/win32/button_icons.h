#pragma once

#include <windows.h>

#include "canvas/colors.h"
#include "form_core/button_pictures.h"

/// A button's picture drawn with GDI as an icon `side` pixels square (its shapes scaled from
/// their units), transparent around the shapes, in the colours of `system` for system colours.
HICON MakeButtonIcon(const ButtonPicture& picture, int side, const SystemColors& system);
