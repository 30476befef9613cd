#include "win32/paint_box_view.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "win32/application.h"
#include "win32/form_window.h"

namespace {

constexpr UINT kPresent = WM_APP + 1;

}  // namespace

PaintBoxView::PaintBoxView(TPaintBox& box, FormWindow& window)
    : ControlView(box, window, L"OrreryPaintBox", 0), box_(box) {
    box.SetSystemColors(window.Application().Colors());
    dc_ = GetDC(Handle());
    accessible_.Role = ROLE_SYSTEM_ANIMATION;
    if (box.Describe) accessible_.Description = [&box] { return box.Describe(); };
}

void PaintBoxView::RegisterClass(HINSTANCE instance) {
    WNDCLASSEXW boxClass{};
    boxClass.cbSize = sizeof boxClass;
    boxClass.lpfnWndProc = DefWindowProcW;
    boxClass.hInstance = instance;
    boxClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    boxClass.lpszClassName = L"OrreryPaintBox";
    // A device context of its own, kept for the window's life: a tick takes no new one.
    boxClass.style = CS_OWNDC;
    RegisterClassExW(&boxClass);
}

void PaintBoxView::Drawn(bool ticking) {
    // Either way the whole frame reaches the screen, never half of it. A posted message comes
    // before the timer's and the paint's next ones, once the handler that draws has returned. The
    // box tells of drawing once until its tiles are taken, so one is pending at most.
    if (ticking) {
        drawnInTick_ = true;
    } else {
        PostMessageW(Handle(), kPresent, 0, 0);
    }
}

void PaintBoxView::PresentDrawn() {
    if (!drawnInTick_) return;
    drawnInTick_ = false;
    Present();
}

void PaintBoxView::Present() {
    const std::vector<ClipRect>& tiles = box_.TakeChangedTiles();
    if (tiles.empty()) return;
    // One copy of the tiles' bounding box, clipped to the tiles: the tiles come in bands, row by
    // row, as a region keeps its rectangles. Under Wine each copy onto a window is a trip to the
    // X server, so one copy, not one a tile.
    std::vector<char> data(sizeof(RGNDATAHEADER) + tiles.size() * sizeof(RECT));
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    region->rdh.dwSize = sizeof(RGNDATAHEADER);
    region->rdh.iType = RDH_RECTANGLES;
    region->rdh.nCount = static_cast<DWORD>(tiles.size());
    region->rdh.nRgnSize = static_cast<DWORD>(tiles.size() * sizeof(RECT));
    ClipRect bounds = tiles.front();
    auto* rects = reinterpret_cast<RECT*>(region->Buffer);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const ClipRect& tile = tiles[i];
        rects[i] = {tile.Left, tile.Top, tile.Right, tile.Bottom};
        bounds = {std::min(bounds.Left, tile.Left), std::min(bounds.Top, tile.Top),
                  std::max(bounds.Right, tile.Right), std::max(bounds.Bottom, tile.Bottom)};
    }
    region->rdh.rcBound = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    const HRGN clip = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
    SelectClipRgn(dc_, clip);
    Blit(dc_, bounds);
    SelectClipRgn(dc_, nullptr);
    DeleteObject(clip);
}

void PaintBoxView::Repaint() {
    // The update region, which BeginPaint clips the device context to and then validates.
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Handle(), update, FALSE);
    std::vector<ClipRect> area;
    const DWORD size = GetRegionData(update, 0, nullptr);
    std::vector<char> data(size);
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    if (size && GetRegionData(update, size, region)) {
        const auto* rects = reinterpret_cast<const RECT*>(region->Buffer);
        for (DWORD i = 0; i < region->rdh.nCount; ++i) {
            area.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
        }
    }
    DeleteObject(update);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(Handle(), &paint);
    box_.Paint(area);
    // What the repaint drew is inside the update region, shown here through the clipped context.
    box_.TakeChangedTiles();
    Blit(dc, {paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom});
    EndPaint(Handle(), &paint);
}

void PaintBoxView::Blit(HDC dc, const ClipRect& area) const {
    const Surface& pixels = box_.Pixels();
    const int left = std::max(area.Left, 0);
    const int top = std::max(area.Top, 0);
    const int right = std::min(area.Right, pixels.Width());
    const int bottom = std::min(area.Bottom, pixels.Height());
    if (left >= right || top >= bottom) return;
    // The surface's 0xFFRRGGBB words are a 32-bit DIB's blue, green, red and an unused byte. The
    // DIB handed over starts at the area's first row and is top-down, as the surface is.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.Width();
    info.bmiHeader.biHeight = -(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                      static_cast<DWORD>(bottom - top), left, 0, 0, static_cast<UINT>(bottom - top),
                      pixels.Row(top), &info, DIB_RGB_COLORS);
}

LRESULT PaintBoxView::Message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the repaint covers every pixel it is asked for
        case WM_PAINT:
            Repaint();
            return 0;
        case kPresent:
            Present();
            return 0;
        default:
            return ControlView::Message(message, w, l);
    }
}
