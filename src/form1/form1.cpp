/*
 * Builds the main window from its stored layout and ties its controls to the scene. The
 * constructor creates the controls and binds the handlers; from then on events drive the form.
 * Timer ticks and paint requests both draw on P1 from the one shared Scene, while the start and
 * pause buttons switch the timer and the two speed buttons change its interval.
 */
#include "form1/form1.h"

#include <functional>
#include <string>

#include "form1/form1_layout.h"
#include "form1/scene_description.h"
#include "form_core/platform.h"
#include "form_core/text_format.h"
#include "render/frames.h"

// The constructor does not set this pointer, so it stays null until whoever creates the form
// assigns it.
TForm1* Form1 = nullptr;

namespace {

// Names a control and places it at its stored rectangle.
void Place(TControl& control, const char* name, const Bounds& bounds) {
    control.Name = name;
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

}  // namespace

TForm1::TForm1(FormPlatform& platform, int pixelsPerInch) : TForm(platform, pixelsPerInch) {
    SetBounds(kForm1Bounds.Left, kForm1Bounds.Top, kForm1Bounds.Width, kForm1Bounds.Height);
    Caption = kForm1Caption;
    SetColor(kForm1Color);
    SetFont(kForm1FontName, kForm1FontHeight, kForm1FontColor);
    AccessibleDescription = "Orrery, an animated model of the solar system";
    OnActivate = std::bind_front(&TForm1::FormActivate, this);

    P1 = Create<TPaintBox>();
    Place(*P1, "P1", kP1Bounds);
    P1->OnPaint = std::bind_front(&TForm1::P1Paint, this);
    P1->AccessibleName = "Solar system";
    // Reads the day count when the description is asked for, so the text follows the ticks without
    // being refreshed.
    P1->Describe = [this] { return DescribeScene(Scene.DayCount); };

    Label1 = Create<TLabel>();
    Place(*Label1, "Label1", kLabel1Bounds);
    Label1->SetCaption(kLabel1Caption);
    Label1->SetColor(kLabel1Color);

    Label2 = Create<TLabel>();
    Place(*Label2, "Label2", kLabel2Bounds);
    Label2->SetColor(kLabel2Color);
    // The caption labels the day for a screen reader. With a fixed name the day label tells it
    // nothing on a tick: the day is its text, read when asked.
    Label1->FocusControl = Label2;
    // Copies the caption, so it must come after Label1's SetCaption above; a later change to
    // Label1 would not reach this name.
    Label2->AccessibleName = Label1->Caption();

    Label3 = Create<TLabel>();
    Place(*Label3, "Label3", kLabel3Bounds);
    Label3->SetColor(kLabel3Color);
    Label3->AccessibleName = "tick interval, seconds";

    BitBtn1 = Create<TBitBtn>();
    Place(*BitBtn1, "BitBtn1", kBitBtn1Bounds);
    BitBtn1->SetCaption(kBitBtn1Caption);
    BitBtn1->SetKind(TBitBtnKind::bkAbort);
    BitBtn1->OnClick = std::bind_front(&TForm1::BitBtn1Click, this);

    // Created after "Пауза" on the same spot, so "Старт" lies on top of it.
    BitBtn2 = Create<TBitBtn>();
    Place(*BitBtn2, "BitBtn2", kBitBtn2Bounds);
    BitBtn2->SetCaption(kBitBtn2Caption);
    BitBtn2->SetKind(TBitBtnKind::bkIgnore);
    BitBtn2->OnClick = std::bind_front(&TForm1::BitBtn2Click, this);

    BitBtn3 = Create<TBitBtn>();
    Place(*BitBtn3, "BitBtn3", kBitBtn3Bounds);
    BitBtn3->SetCaption(kBitBtn3Caption);
    BitBtn3->SetKind(TBitBtnKind::bkClose);
    BitBtn3->OnClick = std::bind_front(&TForm1::BitBtn3Click, this);

    Button1 = Create<TButton>();
    Place(*Button1, "Button1", kButton1Bounds);
    Button1->SetCaption(kButton1Caption);
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);

    Button2 = Create<TButton>();
    Place(*Button2, "Button2", kButton2Bounds);
    Button2->SetCaption(kButton2Caption);
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);

    SetTabOrder({BitBtn1, BitBtn2, BitBtn3, Button1, Button2});

    Timer1 = Create<TTimer>();
    // The timer starts disabled; BitBtn2Click enables it.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(kTimer1Interval);
    Timer1->OnTimer = std::bind_front(&TForm1::Timer1Timer, this);
}

void TForm1::BitBtn3Click(TObject*) {
    Close();
}

// Only BitBtn2 is ever hidden or shown. BitBtn1 stays visible beneath it on the same rectangle, so
// hiding BitBtn2 is enough to expose the pause button.
void TForm1::BitBtn2Click(TObject*) {
    Timer1->SetEnabled(true);
    BitBtn2->SetVisible(false);
}

void TForm1::BitBtn1Click(TObject*) {
    Timer1->SetEnabled(false);
    BitBtn2->SetVisible(true);
}

// The day text comes back through the callback, which is the only place here that writes Label2.
void TForm1::Timer1Timer(TObject*) {
    DrawTickFrame(P1->Canvas(), Scene, P1->Width(), P1->Height(),
                  [this](const std::string& day) { Label2->SetCaption(day); });
}

// Leaves Label2 alone, so the label keeps the last tick's text until the next tick.
void TForm1::P1Paint(TObject*) {
    DrawInitialScene(P1->Canvas(), Scene, P1->Width(), P1->Height());
}

// From the stored 100 ms, one click gives 90 ms, which ShowInterval divides to 0.09 s.
void TForm1::Button1Click(TObject*) {
    Timer1->SetInterval(Timer1->Interval() - 10u);
    ShowInterval();
}

void TForm1::FormActivate(TObject*) {
    Scene.FillAxisRatio();
}

void TForm1::Button2Click(TObject*) {
    Timer1->SetInterval(Timer1->Interval() + 10u);
    ShowInterval();
}

// The interval in seconds: the unsigned milliseconds at extended precision, divided by 1000.
void TForm1::ShowInterval() {
    // The cast comes before the division because integer division would drop the fraction: 110 /
    // 1000 would give 0 instead of 0.11.
    Label3->SetCaption(FloatToStr(static_cast<long double>(Timer1->Interval()) / 1000,
                                  Platform().DecimalSeparator()));
}
