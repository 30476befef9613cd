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

    /// Puts what was drawn on the screen after the running handler.
    void PresentLater();

protected:
    LRESULT Message(UINT message, WPARAM w, LPARAM l) override;

private:
    void Present();
    void Repaint();
    /// Copies `area` of the surface to the same place of `dc`.
    void Blit(HDC dc, const ClipRect& area) const;

    TPaintBox& box_;
};
