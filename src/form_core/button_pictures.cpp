/*
 * Keeps the button pictures as constant tables in three layers, points, shapes and pictures, and
 * looks a picture up by its button kind. The upper layers hold spans that only refer to the arrays
 * beneath, so those arrays must live as long as the pictures do; at namespace scope they last for
 * the whole program.
 */
#include <array>

#include "form_core/controls.h"

namespace {

using Form = PictureShape::Form;

// The colours of the pictures: a red disc, and black or white strokes.
constexpr TColor kAbortRed = 0x0000CC;

// Abort: a white cross on a red disc.
constexpr std::array<PicturePoint, 1> kAbortCentre = {{{6, 6}}};
constexpr std::array<PicturePoint, 2> kAbortDown = {{{3.5f, 3.5f}, {8.5f, 8.5f}}};
constexpr std::array<PicturePoint, 2> kAbortUp = {{{8.5f, 3.5f}, {3.5f, 8.5f}}};
// The disc comes first because later shapes cover earlier ones; drawn last, it would hide the
// cross.
constexpr std::array<PictureShape, 3> kAbort = {{
    {Form::Disc, kAbortRed, 5.5f, 0, kAbortCentre},
    {Form::Line, clWhite, 0, 1.6f, kAbortDown},
    {Form::Line, clWhite, 0, 1.6f, kAbortUp},
}};

// Ignore: two black arrowheads and a bar, skipping forward.
constexpr std::array<PicturePoint, 3> kIgnoreFirst = {{{1, 2}, {5, 6}, {1, 10}}};
// The first arrowhead moved 4 units to the right, so its tip is at 9; the bar, 1.5 wide around 10,
// starts at 9.25 and just clears it.
constexpr std::array<PicturePoint, 3> kIgnoreSecond = {{{5, 2}, {9, 6}, {5, 10}}};
constexpr std::array<PicturePoint, 2> kIgnoreBar = {{{10, 2}, {10, 10}}};
constexpr std::array<PictureShape, 3> kIgnore = {{
    {Form::Polygon, clBlack, 0, 0, kIgnoreFirst},
    {Form::Polygon, clBlack, 0, 0, kIgnoreSecond},
    {Form::Line, clBlack, 0, 1.5f, kIgnoreBar},
}};

// Close: a black cross.
constexpr std::array<PicturePoint, 2> kCloseDown = {{{2, 2}, {10, 10}}};
constexpr std::array<PicturePoint, 2> kCloseUp = {{{10, 2}, {2, 10}}};
constexpr std::array<PictureShape, 2> kClose = {{
    {Form::Line, clBlack, 0, 2, kCloseDown},
    {Form::Line, clBlack, 0, 2, kCloseUp},
}};

constexpr ButtonPicture kAbortPicture{"bkAbort", kAbort};
constexpr ButtonPicture kIgnorePicture{"bkIgnore", kIgnore};
constexpr ButtonPicture kClosePicture{"bkClose", kClose};

}  // namespace

// The result points to static data: the caller does not free it, and must expect null.
const ButtonPicture* PictureOf(TBitBtnKind kind) {
    switch (kind) {
        case TBitBtnKind::bkAbort:
            return &kAbortPicture;
        case TBitBtnKind::bkIgnore:
            return &kIgnorePicture;
        case TBitBtnKind::bkClose:
            return &kClosePicture;
        case TBitBtnKind::bkCustom:
            break;
    }
    return nullptr;
}
