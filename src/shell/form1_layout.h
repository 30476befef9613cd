#pragma once

#include "canvas/colors.h"
#include "render/frames.h"

// The main window's stored layout, without Qt: the desktop window and the web page both build
// the form from these values.

/// A stored rectangle for 96 pixels per inch (text height 13): the window's outer one on the
/// screen, a control's in the window's client area.
struct StoredBounds {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr StoredBounds kForm1Bounds{-27, 0, 882, 750};
inline constexpr const char* kForm1Caption = "Form1";
inline constexpr TColor kForm1Color = clPurple;
/// The window's font: the stored name, character height (negative, as stored) and colour.
inline constexpr const char* kForm1FontName = "MS Sans Serif";
inline constexpr int kForm1FontHeight = -11;
inline constexpr TColor kForm1FontColor = clWindowText;

inline constexpr StoredBounds kP1Bounds{0, 0, kStoredPaintBoxSide, kStoredPaintBoxSide};

inline constexpr StoredBounds kLabel1Bounds{720, 80, 122, 13};
inline constexpr const char* kLabel1Caption = "Прошло дней со старта:";
inline constexpr TColor kLabel1Color = clCream;
inline constexpr StoredBounds kLabel2Bounds{768, 96, 3, 13};
inline constexpr TColor kLabel2Color = clCream;
inline constexpr StoredBounds kLabel3Bounds{768, 152, 3, 13};
inline constexpr TColor kLabel3Color = clWhite;

/// "Пауза" and "Старт" share one rectangle; "Старт", created later, lies on top.
inline constexpr StoredBounds kBitBtn1Bounds{744, 8, 75, 25};
inline constexpr const char* kBitBtn1Caption = "Пауза";
inline constexpr StoredBounds kBitBtn2Bounds = kBitBtn1Bounds;
inline constexpr const char* kBitBtn2Caption = "Старт";
inline constexpr StoredBounds kBitBtn3Bounds{744, 32, 75, 25};
inline constexpr const char* kBitBtn3Caption = "Выход";
inline constexpr StoredBounds kButton1Bounds{744, 120, 75, 25};
inline constexpr const char* kButton1Caption = "Быстрее";
inline constexpr StoredBounds kButton2Bounds{744, 176, 75, 25};
inline constexpr const char* kButton2Caption = "Медленнее";

/// Timer1's stored interval in milliseconds; it is stored disabled.
inline constexpr unsigned kTimer1Interval = 100;
