#pragma once

#include <windows.h>

#include "form_core/controls.h"

/// The answer to WM_GETOBJECT for a control's window: where the control has a name of its own
/// (a label named by its caption, the paint box) or a description, the system's accessible
/// object for the window with that name, description and, for the paint box, an animation's
/// role; else the system's own answer. Everything else comes from the system's object.
LRESULT AnswerGetObject(HWND window, const TControl& control, WPARAM w, LPARAM l, bool& handled);
