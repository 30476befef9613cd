#pragma once

#include <string>

#include "form1/form1.h"
#include "forms/form_window.h"

/// The buttons of the main window in TabOrder, known by their captions; "Старт" is the one that
/// hides.
enum FormButton { kPause, kStart, kExit, kFaster, kSlower, kButtonCount };

/// The caption of `button`, in double quotes: "\"Пауза\"".
std::string CaptionOf(int button);

/// The stored control that is `button`: BitBtn1 for "Пауза", BitBtn2 for "Старт", BitBtn3 for
/// "Выход", Button1 for "Быстрее", Button2 for "Медленнее".
TButton* ButtonOf(const TForm1& form, int button);

/// The button whose widget keys go to, or kButtonCount when none has the focus (the window
/// itself has it).
int FocusedButton(const FormWindow& window);
