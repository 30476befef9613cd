/*
 * Turns a picture made of discs, polygons and lines into a Windows icon. The same shapes are drawn
 * twice through one memory device context: in their colours on black, then in black on a white
 * one-bit mask. Both passes share the scale and the rounding, so the mask fits the colours pixel
 * for pixel.
 */
#include "win32/button_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws the shapes with `color` for each (the picture's own, or one colour for the mask).
template <class ColorOf>
void DrawShapes(HDC dc, const ButtonPicture& picture, float scale, ColorOf colorOf) {
    // Rounds to the nearest pixel, halves away from zero: at a scale of 1.5, 3 units give 4.5 and
    // so 5 pixels.
    const auto at = [scale](float units) { return static_cast<int>(std::lround(units * scale)); };
    for (const PictureShape& shape : picture.Shapes) {
        const COLORREF color = colorOf(shape.Color);
        const HBRUSH brush = CreateSolidBrush(color);
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        // Discs and polygons are filled without an outline; only a line selects a pen of its own.
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        switch (shape.Shape) {
            case PictureShape::Form::Disc: {
                const PicturePoint centre = shape.Points[0];
                Ellipse(dc, at(centre.X - shape.Radius), at(centre.Y - shape.Radius),
                        at(centre.X + shape.Radius), at(centre.Y + shape.Radius));
                break;
            }
            case PictureShape::Form::Polygon: {
                std::vector<POINT> points;
                for (const PicturePoint& point : shape.Points) {
                    points.push_back({at(point.X), at(point.Y)});
                }
                Polygon(dc, points.data(), static_cast<int>(points.size()));
                break;
            }
            case PictureShape::Form::Line: {
                const LOGBRUSH line{BS_SOLID, color, 0};
                // A geometric pen allows flat ends, so a line stops at its end points however
                // thick it is. A width that rounds to 0 is raised to 1 pixel.
                const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT,
                                              static_cast<DWORD>(std::max(1, at(shape.Width))),
                                              &line, 0, nullptr);
                SelectObject(dc, pen);
                MoveToEx(dc, at(shape.Points[0].X), at(shape.Points[0].Y), nullptr);
                LineTo(dc, at(shape.Points[1].X), at(shape.Points[1].Y));
                // A pen cannot be deleted properly while it is selected, so the stock one takes
                // its place first.
                SelectObject(dc, GetStockObject(NULL_PEN));
                DeleteObject(pen);
                break;
            }
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
}

}  // namespace

HICON MakeButtonIcon(const ButtonPicture& picture, int side, const SystemColors& system) {
    const float scale = static_cast<float>(side) / kPictureSide;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen, because a new memory context holds a monochrome bitmap and
    // would yield another.
    const HBITMAP color = CreateCompatibleBitmap(screen, side, side);
    // The mask: 1 (white) where the icon is transparent, 0 under the shapes.
    const HBITMAP mask = CreateBitmap(side, side, 1, 1, nullptr);
    const RECT whole{0, 0, side, side};

    HGDIOBJ before = SelectObject(dc, color);
    // Where the mask is 1 the icon's colour is XORed with what lies beneath, and black leaves that
    // unchanged.
    FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawShapes(dc, picture, scale, [&](TColor shapeColor) {
        const std::uint32_t pixel = ColorToPixel(shapeColor, system);
        // Pixels hold red in the high byte of their colour and COLORREF in the low one: 0xFF112233
        // becomes 0x00332211.
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    });
    SelectObject(dc, mask);
    FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawShapes(dc, picture, scale, [](TColor) { return RGB(0, 0, 0); });
    // Takes the mask out of the context, so that both bitmaps are free for the icon's making and
    // for deletion.
    SelectObject(dc, before);

    ICONINFO info{TRUE, 0, 0, mask, color};
    // The icon gets copies of both bitmaps, so the originals are deleted here. The caller owns the
    // icon and ends it with DestroyIcon.
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return icon;
}
