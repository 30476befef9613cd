#pragma once

#include "canvas/colors.h"
#include "form_core/controls.h"
#include "render/frames.h"

// The main window's stored layout, for 96 pixels per inch (text height 13): the window's outer
// rectangle on the screen, a control's in the window's client area.

inline constexpr Bounds kForm1Bounds{-27, 0, 882, 750};
inline constexpr const char* kForm1Caption = "Form1";
inline constexpr TColor kForm1Color = clPurple;
/// The window's font: the stored name, character height (negative, as stored) and colour.
inline constexpr const char* kForm1FontName = "MS Sans Serif";
inline constexpr int kForm1FontHeight = -11;
inline constexpr TColor kForm1FontColor = clWindowText;

inline constexpr Bounds kP1Bounds{0, 0, kStoredPaintBoxSide, kStoredPaintBoxSide};

inline constexpr Bounds kLabel1Bounds{720, 80, 122, 13};
inline constexpr const char* kLabel1Caption = "Прошло дней со старта:";
inline constexpr TColor kLabel1Color = clCream;
inline constexpr Bounds kLabel2Bounds{768, 96, 3, 13};
inline constexpr TColor kLabel2Color = clCream;
inline constexpr Bounds kLabel3Bounds{768, 152, 3, 13};
inline constexpr TColor kLabel3Color = clWhite;

/// "Пауза" and "Старт" share one rectangle; "Старт", created later, lies on top.
inline constexpr Bounds kBitBtn1Bounds{744, 8, 75, 25};
inline constexpr const char* kBitBtn1Caption = "Пауза";
inline constexpr Bounds kBitBtn2Bounds = kBitBtn1Bounds;
inline constexpr const char* kBitBtn2Caption = "Старт";
inline constexpr Bounds kBitBtn3Bounds{744, 32, 75, 25};
inline constexpr const char* kBitBtn3Caption = "Выход";
inline constexpr Bounds kButton1Bounds{744, 120, 75, 25};
inline constexpr const char* kButton1Caption = "Быстрее";
inline constexpr Bounds kButton2Bounds{744, 176, 75, 25};
inline constexpr const char* kButton2Caption = "Медленнее";

/// Timer1's stored interval in milliseconds; it is stored disabled.
inline constexpr unsigned kTimer1Interval = 100;
