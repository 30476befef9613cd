#pragma once

#include <windows.h>

#include "form_core/paint_box.h"
#include "win32/control_views.h"

/// The paint box: a child window of its own that shows the box's surface from its memory. A
/// repaint that the system asks for (WM_PAINT) runs the box's, clipped to the update region; the
/// tiles that a handler's drawing changed are put on the screen once it has returned, through a
/// device context of the window's own, so that a tick never turns into a repaint.
class PaintBoxView : public ControlView {
public:
    PaintBoxView(TPaintBox& box, FormWindow& window);

    /// Registers the window class; once, before the first view.
    static void RegisterClass(HINSTANCE instance);

    /// Something was drawn: put on the screen when the running handler has returned, by the tick
    /// itself during one (`ticking`), else by a message posted to the window.
    void Drawn(bool ticking);
    /// Puts on the screen what a tick drew.
    void PresentDrawn();

protected:
    LRESULT Message(UINT message, WPARAM w, LPARAM l) override;

private:
    void Present();
    void Repaint();
    /// Copies `area` of the surface to the same place of `dc`.
    void Blit(HDC dc, const ClipRect& area) const;

    TPaintBox& box_;
    HDC dc_;  // the window's own (CS_OWNDC)
    bool drawnInTick_ = false;
};
