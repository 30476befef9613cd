#pragma once

#include "form_core/controls.h"
#include "form_core/form.h"
#include "form_core/paint_box.h"
#include "form_core/timer.h"
#include "model/scene_state.h"

/// The main window: the scene on the paint box P1, the day and interval labels, the buttons
/// that start, pause, speed up and slow down the animation or end the program, and the tick
/// timer. Its behaviour, without a toolkit: the desktop's window and the page show it.
class TForm1 : public TForm {
public:
    /// The window from its stored layout, scaled for a screen of `pixelsPerInch`.
    explicit TForm1(FormPlatform& platform, int pixelsPerInch = 96);

    TPaintBox* P1;     ///< the paint box: the scene
    TBitBtn* BitBtn1;  ///< "Пауза", under "Старт"
    TBitBtn* BitBtn2;  ///< "Старт", on top of "Пауза"
    TLabel* Label1;    ///< the caption "Прошло дней со старта:"
    TLabel* Label2;    ///< the day label: the day of the last tick
    TTimer* Timer1;    ///< the tick timer
    TBitBtn* BitBtn3;  ///< "Выход"
    TButton* Button1;  ///< "Быстрее"
    TLabel* Label3;    ///< the interval label: the tick interval in seconds
    TButton* Button2;  ///< "Медленнее"

    /// The model's state: the day counter, the Sun's centre and the axis ratios.
    SceneState Scene;

    /// "Выход": closes the window, which ends the program.
    void BitBtn3Click(TObject* Sender);
    /// "Старт": starts the ticks and uncovers "Пауза".
    void BitBtn2Click(TObject* Sender);
    /// "Пауза": stops the ticks and covers itself with "Старт" again.
    void BitBtn1Click(TObject* Sender);
    /// A tick: the next day's frame, its number in Label2.
    void Timer1Timer(TObject* Sender);
    /// A repaint of P1: the scene of day 0, from which the count starts again.
    void P1Paint(TObject* Sender);
    /// "Быстрее": 10 ms less between ticks (modulo 2^32), shown in seconds in Label3.
    void Button1Click(TObject* Sender);
    /// Activation: fills the planets' axis ratios.
    void FormActivate(TObject* Sender);
    /// "Медленнее": 10 ms more between ticks (modulo 2^32), shown in seconds in Label3.
    void Button2Click(TObject* Sender);

private:
    void ShowInterval();
};

/// The main window, made by Application->CreateForm.
extern TForm1* Form1;
