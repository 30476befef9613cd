/*
 * Translates Win32 virtual keys and key states into the form's own keys and modifier bits.
 */
#include "win32/keys.h"

Key KeyOfVirtualKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_TAB:
            return Key::Tab;
        case VK_RETURN:
            return Key::Enter;
        case VK_SPACE:
            return Key::Space;
        case VK_LEFT:
            return Key::Left;
        case VK_RIGHT:
            return Key::Right;
        case VK_UP:
            return Key::Up;
        case VK_DOWN:
            return Key::Down;
        case VK_ESCAPE:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

unsigned HeldModifiers() {
    // The high bit is set while the key is down; the low bit is its toggle state, so it is masked
    // out. The state is as of the last message taken from the queue.
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    unsigned modifiers = 0;
    if (held(VK_SHIFT)) modifiers |= kShift;
    if (held(VK_CONTROL)) modifiers |= kControl;
    if (held(VK_MENU)) modifiers |= kAlt;
    if (held(VK_LWIN) || held(VK_RWIN)) modifiers |= kMeta;
    return modifiers;
}
