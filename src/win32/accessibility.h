#pragma once

#include <windows.h>

#include <functional>
#include <string>

/// What a control's view tells MSAA clients beyond what the system reads of its window: each of
/// them, where set, in place of the system's.
struct AccessibleFacts {
    /// A role of oleacc's (ROLE_SYSTEM_...), or 0: the system's.
    LONG Role = 0;
    std::function<std::string()> Name;
    std::function<std::string()> Value;
    /// Asked for each time: the paint box's changes with every tick, unannounced.
    std::function<std::string()> Description;
};

/// The answer to WM_GETOBJECT for a control's window: the system's accessible object for the
/// window with `facts` in place of its own where any is set, or else (`handled` false) nothing,
/// for the system's own answer. Everything else comes from the system's object.
LRESULT AnswerGetObject(HWND window, const AccessibleFacts& facts, WPARAM w, LPARAM l,
                        bool& handled);
