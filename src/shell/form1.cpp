/*
 * Builds the window's controls and ties their events to the handlers below. The tick and paint
 * handlers share Scene: a tick moves its day on and draws, while a paint starts it again at day 0.
 * The buttons act on the picture only through the timer, by switching it or changing its interval.
 */
#include "shell/form1.h"

#include <functional>
#include <string>

#include "forms/text_format.h"
#include "render/frames.h"
#include "shell/scene_description.h"

TForm1* Form1 = nullptr;

namespace {

// The interval in seconds: the unsigned milliseconds at extended precision, divided by 1000.
void ShowInterval(TLabel& label, const TTimer& timer) {
    // The cast comes before the division, which in whole numbers would lose the fraction: 90 ms
    // gives 0.09, not 0.
    label.SetCaption(FloatToStr(static_cast<long double>(timer.Interval()) / 1000));
}

}  // namespace

TForm1::TForm1(int pixelsPerInch) : TForm(pixelsPerInch) {
    SetBounds(-27, 0, 882, 750);
    SetCaption("Form1");
    SetColor(clPurple);
    SetFont("MS Sans Serif", -11, clWindowText);
    setAccessibleDescription(QStringLiteral("Orrery, an animated model of the solar system"));
    // The bound handlers hold a bare pointer to this form, so none may run after it is gone.
    OnActivate = std::bind_front(&TForm1::FormActivate, this);

    P1 = new TPaintBox(this);
    P1->SetBounds(0, 0, kStoredPaintBoxSide, kStoredPaintBoxSide);
    P1->OnPaint = std::bind_front(&TForm1::P1Paint, this);
    P1->setAccessibleName(QStringLiteral("Solar system"));
    // Reads DayCount when asked, so the description follows the current day.
    P1->Describe = [this] { return DescribeScene(Scene.DayCount); };

    Label1 = new TLabel(this);
    Label1->SetBounds(720, 80, 122, 13);
    Label1->SetCaption("Прошло дней со старта:");
    Label1->SetColor(clCream);

    Label2 = new TLabel(this);
    Label2->SetBounds(768, 96, 3, 13);
    Label2->SetColor(clCream);
    // The caption labels the day for a screen reader. With a fixed name the day label tells it
    // nothing on a tick: the day is its text, read when asked.
    Label1->setBuddy(Label2);
    Label2->setAccessibleName(QString::fromStdString(Label1->Caption()));

    // No caption is set here: ShowInterval writes one when a speed button is clicked.
    Label3 = new TLabel(this);
    Label3->SetBounds(768, 152, 3, 13);
    Label3->SetColor(clWhite);
    Label3->setAccessibleName(QStringLiteral("tick interval, seconds"));

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetBounds(744, 8, 75, 25);
    BitBtn1->SetCaption("Пауза");
    BitBtn1->SetKind(TBitBtnKind::bkAbort);
    BitBtn1->OnClick = std::bind_front(&TForm1::BitBtn1Click, this);

    // Created after "Пауза" on the same spot, so "Старт" lies on top of it.
    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetBounds(744, 8, 75, 25);
    BitBtn2->SetCaption("Старт");
    BitBtn2->SetKind(TBitBtnKind::bkIgnore);
    BitBtn2->OnClick = std::bind_front(&TForm1::BitBtn2Click, this);

    BitBtn3 = new TBitBtn(this);
    BitBtn3->SetBounds(744, 32, 75, 25);
    BitBtn3->SetCaption("Выход");
    BitBtn3->SetKind(TBitBtnKind::bkClose);
    BitBtn3->OnClick = std::bind_front(&TForm1::BitBtn3Click, this);

    Button1 = new TButton(this);
    Button1->SetBounds(744, 120, 75, 25);
    Button1->SetCaption("Быстрее");
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);

    Button2 = new TButton(this);
    Button2->SetBounds(744, 176, 75, 25);
    Button2->SetCaption("Медленнее");
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);

    SetTabOrder({BitBtn1, BitBtn2, BitBtn3, Button1, Button2});

    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);
    Timer1->OnTimer = std::bind_front(&TForm1::Timer1Timer, this);
}

void TForm1::BitBtn3Click(TObject*) {
    Close();
}

void TForm1::BitBtn2Click(TObject*) {
    Timer1->SetEnabled(true);
    // Hiding this button uncovers "Пауза" beneath it, so its visibility must change together with
    // the timer's state.
    BitBtn2->setVisible(false);
}

void TForm1::BitBtn1Click(TObject*) {
    Timer1->SetEnabled(false);
    BitBtn2->setVisible(true);
}

void TForm1::Timer1Timer(TObject*) {
    // The day label is updated from inside the call, before the frame is drawn.
    DrawTickFrame(P1->Canvas(), Scene, P1->Width(), P1->Height(),
                  [this](const std::string& day) { Label2->SetCaption(day); });
}

void TForm1::P1Paint(TObject*) {
    // Resets the count as well as the picture: a paint on day 40 makes the next tick show day 1,
    // and Label2 keeps 40 until then.
    DrawInitialScene(P1->Canvas(), Scene, P1->Width(), P1->Height());
}

void TForm1::Button1Click(TObject*) {
    // A shorter interval means faster days: the first click takes 100 ms to 90.
    Timer1->SetInterval(Timer1->Interval() - 10u);
    ShowInterval(*Label3, *Timer1);
}

void TForm1::FormActivate(TObject*) {
    // DrawTickFrameOfDay takes this same step itself, before its frame, as it has no form to
    // activate.
    Scene.FillAxisRatio();
}

void TForm1::Button2Click(TObject*) {
    Timer1->SetInterval(Timer1->Interval() + 10u);
    ShowInterval(*Label3, *Timer1);
}
