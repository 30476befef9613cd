#pragma once

#include <windows.h>

#include "form_core/controls.h"

/// The answer to WM_GETOBJECT for a control's window: for a label or the paint box (windows of
/// the program's own classes) and for a control named otherwise than by its text, the system's
/// accessible object for the window with the control's name, description and role (a static
/// text, an animation); else the system's own answer. Everything else comes from the system's.
LRESULT AnswerGetObject(HWND window, const TControl& control, WPARAM w, LPARAM l, bool& handled);
