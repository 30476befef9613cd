// The event storm: a seeded random sequence of the events that a user and the platform can send
// the main window, with everything the window promises checked after every one of them.
//
// ORRERY_STORM_SEED and ORRERY_STORM_EVENTS choose the sequence and its length. The sequence of
// events depends on the seed alone; only the waits may bring a different number of real ticks
// from one run to the next, and every tick, real or injected, is followed and checked.

#include <gtest/gtest.h>

#include <QApplication>
#include <QExposeEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "form1/form1.h"
#include "form_buttons.h"
#include "form_fixture.h"
#include "forms/application.h"
#include "forms/form_window.h"
#include "model/wrap.h"
#include "render/frames.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240601;
constexpr std::uint64_t kDefaultEvents = 2500;
constexpr std::uint32_t kWrapped = 4294967286u;  // one "Быстрее" below 0

// A whole number from the environment, `fallback` when unset, nothing when it is not a number.
std::optional<std::uint64_t> Parameter(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end || errno || text[0] < '0' || text[0] > '9') return std::nullopt;
    return value;
}

// The interval as Label3 must show it: the milliseconds in seconds, in exact decimal, without
// trailing zeros, with the C locale's point.
std::string IntervalText(std::uint32_t milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    if (const unsigned fraction = milliseconds % 1000) {
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%03u", fraction);
        text += digits;
        while (text.back() == '0') text.pop_back();
    }
    return text;
}

// What the paint box shows after the tick that brought the count to `day`: the renderer's path.
Surface TickFrame(std::int32_t day, int width, int height) {
    Surface surface(width, height);
    RasterCanvas canvas(surface);
    DrawTickFrameOfDay(canvas, width, height, day);
    return surface;
}

void Expose(QWindow& window, const QRegion& region) {
    QExposeEvent event(region);
    QCoreApplication::sendEvent(&window, &event);
}

enum class Kind {
    SharedSpot,  // a click on whichever of "Старт" and "Пауза" lies on top
    Faster,
    Slower,
    Key,  // a key, to whichever control has the focus
    Tick,
    Wait,
    Expose,
    Resize,
    Minimize,
    Restore,
    Activate,
    QtRepaint,
};

struct Event {
    Event(Kind kind, int variant = 0) : kind(kind), variant(variant) {}

    Kind kind;
    int variant;     // Key: which key; Wait: milliseconds; Activate, QtRepaint: which way
    QRegion region;  // Expose, in window coordinates
    QSize size;      // Resize
};

// The buttons (form_buttons.h), and no button at all: the form itself has the focus.
constexpr int kNoControl = kButtonCount;

std::string ControlName(int control) {
    return control == kNoControl ? "no control" : CaptionOf(control);
}

// What a key does: moves the focus forward or back, the arrows only from a focused control;
// clicks the focused control; or nothing.
enum class KeyEffect { Forward, Back, ArrowForward, ArrowBack, Click, Nothing };
struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyEffect effect;
};
const KeyPress kKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, KeyEffect::Forward},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, KeyEffect::Back},
    {"Right", Qt::Key_Right, Qt::NoModifier, KeyEffect::ArrowForward},
    {"Down", Qt::Key_Down, Qt::NoModifier, KeyEffect::ArrowForward},
    {"Left", Qt::Key_Left, Qt::NoModifier, KeyEffect::ArrowBack},
    {"Up", Qt::Key_Up, Qt::NoModifier, KeyEffect::ArrowBack},
    {"Space", Qt::Key_Space, Qt::NoModifier, KeyEffect::Click},
    {"Enter", Qt::Key_Return, Qt::NoModifier, KeyEffect::Click},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, KeyEffect::Click},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, KeyEffect::Nothing},
};
constexpr int kKeyCount = static_cast<int>(std::size(kKeys));

Event ResizeTo(QSize size) {
    Event e(Kind::Resize);
    e.size = size;
    return e;
}

std::string Describe(const Event& e) {
    static const char* const activations[] = {"WindowActivate", "deactivate then activate",
                                              "activateWindow()"};
    static const char* const repaints[] = {"update()", "repaint()", "P1 repaint()", "grab()"};
    std::ostringstream out;
    switch (e.kind) {
        case Kind::SharedSpot:
            out << "click on the shared spot";
            break;
        case Kind::Faster:
            out << "click \"Быстрее\"";
            break;
        case Kind::Slower:
            out << "click \"Медленнее\"";
            break;
        case Kind::Key:
            out << "key " << kKeys[e.variant].name;
            break;
        case Kind::Tick:
            out << "tick";
            break;
        case Kind::Wait:
            out << "wait " << e.variant << " ms";
            break;
        case Kind::Expose:
            out << "expose";
            for (const QRect& r : e.region) {
                out << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            }
            break;
        case Kind::Resize:
            out << "resize to " << e.size.width() << "x" << e.size.height();
            break;
        case Kind::Minimize:
            out << "minimize";
            break;
        case Kind::Restore:
            out << "restore";
            break;
        case Kind::Activate:
            out << "activation: " << activations[e.variant];
            break;
        case Kind::QtRepaint:
            out << "Qt's own repaint: " << repaints[e.variant];
            break;
    }
    return out.str();
}

/// What the window must show and hold, followed from the events sent and the handlers run.
struct Model {
    bool running = false;
    std::uint32_t interval = 100;
    bool intervalShown = false;
    std::int32_t day = 0;
    std::string label2;  // the day of the last tick: a repaint leaves it
    bool minimized = false;
    int focus = kPause;     // the control that keys go to, or kNoControl
    bool sweepDown = true;  // the interval clicks lean toward the wrap, then back up past 0
    Surface shown;          // what the paint box must show
    // Set when `shown` is the tick frame of this day, not drawn yet.
    std::optional<std::int32_t> frameToDraw;
};

struct Stats {
    std::uint64_t ticks = 0;
    std::uint64_t injectedTicks = 0;  // the rest came from the timer itself
    std::uint64_t repaints = 0;
    std::uint64_t intervalZero = 0;
    std::uint64_t wraps = 0;    // 0 -> 4294967286
    std::uint64_t unwraps = 0;  // 4294967286 -> 0
};

/// Drives one shown TForm1: draws events from the seed, sends them, follows the model.
class Storm {
public:
    Storm(TForm1& form, FormWindow& window, std::uint64_t seed)
        : form_(form), window_(window), rng_(seed) {
        width_ = form.P1->Width();
        height_ = form.P1->Height();
        initial_ = InitialScene(width_, height_);
        model_.shown = initial_;
        axisRatio_ = form.Scene.AxisRatio;
        tick_ = form.Timer1->OnTimer;
        paint_ = form.P1->OnPaint;
        form.Timer1->OnTimer = [this](TObject* sender) {
            if (!form_.Timer1->Enabled() || form_.Timer1->Interval() == 0) {
                problems_ << "a tick came with the timer "
                          << (form_.Timer1->Enabled() ? "on" : "off") << " and the interval "
                          << form_.Timer1->Interval() << "; ";
            }
            tick_(sender);
            calls_.push_back(Call::Tick);
        };
        form.P1->OnPaint = [this](TObject* sender) {
            paint_(sender);
            calls_.push_back(Call::Paint);
        };
    }

    ~Storm() {
        form_.Timer1->OnTimer = tick_;
        form_.P1->OnPaint = paint_;
    }

    Storm(const Storm&) = delete;
    Storm& operator=(const Storm&) = delete;

    /// The next event of the sequence: it depends on the seed and on the commands sent so far.
    Event Next() {
        if (model_.minimized) {
            const int pick = Uniform(0, 9);
            if (pick < 6) return {Kind::Tick};
            if (pick < 7) return Wait();
            return {Kind::Restore};
        }
        switch (kinds_(rng_)) {
            case 0:
                return Clickable(View(form_.BitBtn1)) ? Event{Kind::SharedSpot}
                                                      : ResizeToShowControls();
            case 1: {
                const bool faster = Uniform(0, 3) == 0 ? !model_.sweepDown : model_.sweepDown;
                QWidget* button = View(faster ? form_.Button1 : form_.Button2);
                if (!Clickable(button)) return ResizeToShowControls();
                return {faster ? Kind::Faster : Kind::Slower};
            }
            case 2: {
                int key = Uniform(0, kKeyCount - 1);
                // A click of "Выход" would end the storm: Tab moves on from it instead.
                if (kKeys[key].effect == KeyEffect::Click && model_.focus == kExit) key = 0;
                return {Kind::Key, key};
            }
            case 3:
                return {Kind::Tick};
            case 4:
                return Wait();
            case 5: {
                Event e{Kind::Expose};
                const QRect window = window_.rect();
                for (int parts = Uniform(1, 3); parts > 0; --parts) {
                    const int x = Uniform(0, window.width() - 1);
                    const int y = Uniform(0, window.height() - 1);
                    e.region += QRect(x, y, Uniform(1, std::min(400, window.width() - x)),
                                      Uniform(1, std::min(400, window.height() - y)));
                }
                return e;
            }
            case 6:
                return Uniform(0, 9) < 7 ? ResizeToShowControls()
                                         : ResizeTo(QSize(Uniform(100, 1100), Uniform(100, 950)));
            case 7:
                return {Kind::Minimize};
            case 8:
                return {Kind::Activate, Uniform(0, 2)};
            default:
                return {Kind::QtRepaint, Uniform(0, 3)};
        }
    }

    /// Sends the event and follows what it did.
    void Play(const Event& e) {
        problems_.str("");
        calls_.clear();
        const QRegion repaint = Send(e);
        Follow(e, repaint);
    }

    /// Every broken promise, or "" when the window holds them all.
    std::string Check() {
        std::ostringstream out;
        out << problems_.str();
        const Model& m = model_;

        QWidget* spot = TopmostAt(SpotCentre());
        QWidget* wanted = View(m.running ? form_.BitBtn1 : form_.BitBtn2);
        if (spot != wanted) {
            out << "the shared spot shows " << Name(spot) << ", not " << Name(wanted) << "; ";
        }
        if (View(form_.BitBtn2)->isVisibleTo(&window_) == m.running) {
            out << "\"Старт\" is " << (m.running ? "visible" : "hidden") << "; ";
        }
        if (!View(form_.BitBtn1)->isVisibleTo(&window_) || !View(form_.BitBtn1)->isEnabled() ||
            !View(form_.BitBtn2)->isEnabled()) {
            out << "\"Пауза\" hidden or a button disabled; ";
        }
        if (const int focused = Focused(); focused != m.focus) {
            out << "the focus is on " << ControlName(focused) << ", not on " << ControlName(m.focus)
                << "; ";
        }
        if (form_.Timer1->Enabled() != m.running) {
            out << "Timer1.Enabled is " << form_.Timer1->Enabled() << "; ";
        }
        if (form_.Timer1->Interval() != m.interval) {
            out << "Timer1.Interval is " << form_.Timer1->Interval() << ", not " << m.interval
                << "; ";
        }
        if (form_.Timer1->TimeToNextTick().has_value() != (m.running && m.interval != 0)) {
            out << "Timer1 has " << (form_.Timer1->TimeToNextTick() ? "a" : "no") << " tick due; ";
        }
        const std::string label3 = m.intervalShown ? IntervalText(m.interval) : "";
        if (form_.Label3->Caption() != label3) {
            out << "Label3 shows \"" << form_.Label3->Caption() << "\", not \"" << label3 << "\"; ";
        }
        if (form_.Label2->Caption() != m.label2) {
            out << "Label2 shows \"" << form_.Label2->Caption() << "\", not \"" << m.label2
                << "\"; ";
        }
        if (form_.Scene.DayCount != m.day) {
            out << "DayCount is " << form_.Scene.DayCount << ", not " << m.day << "; ";
        }
        if (form_.P1->Width() != width_ || form_.P1->Height() != height_) {
            out << "the paint box is " << form_.P1->Width() << "x" << form_.P1->Height() << "; ";
        } else {
            out << ComparePixels();
        }
        if (form_.Scene.AxisRatio != axisRatio_) out << "AxisRatio changed; ";
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (const auto* box = qobject_cast<QMessageBox*>(window)) {
                out << "an error report: " << box->text().toStdString() << "; ";
                delete box;
            }
        }
        return out.str();
    }

    const Stats& Statistics() const { return stats_; }

private:
    enum class Call { Tick, Paint };

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    QPoint SpotCentre() const { return View(form_.BitBtn1)->geometry().center(); }

    QWidget* View(const TControl* control) const { return window_.ViewOf(control); }

    // The control seen at `point`, also where the window is too small to show it: the last one
    // in stacking order that covers it.
    QWidget* TopmostAt(QPoint point) const {
        const QObjectList& children = window_.children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* widget = qobject_cast<QWidget*>(*child);
            if (widget && widget->isVisibleTo(&window_) && widget->geometry().contains(point)) {
                return widget;
            }
        }
        return nullptr;
    }

    // A user can only click what the window shows.
    bool Clickable(const QWidget* control) const {
        return window_.rect().contains(control->geometry().center());
    }

    // A short wait, or one that outlasts a short running interval so that the timer ticks.
    Event Wait() {
        if (model_.running && model_.interval != 0 && model_.interval <= 50) {
            return {Kind::Wait, static_cast<int>(model_.interval) + Uniform(0, 10)};
        }
        return {Kind::Wait, Uniform(0, 4)};
    }

    Event ResizeToShowControls() { return ResizeTo(QSize(Uniform(830, 1100), Uniform(210, 950))); }

    // The control that keys go to, or kNoControl when the form itself has the focus.
    int Focused() const { return FocusedButton(window_); }

    std::string Name(const QWidget* widget) const {
        if (widget == View(form_.BitBtn1)) return CaptionOf(kPause);
        if (widget == View(form_.BitBtn2)) return CaptionOf(kStart);
        return widget ? "another widget" : "nothing";
    }

    // Sends the event; returns the area of the paint box (in its own coordinates) that the
    // platform asks to repaint by it.
    QRegion Send(const Event& e) {
        QWindow& window = *window_.windowHandle();
        const QRegion box(View(form_.P1)->geometry());
        switch (e.kind) {
            case Kind::SharedSpot:
                QTest::mouseClick(&window, Qt::LeftButton, {}, SpotCentre());
                return {};
            case Kind::Faster:
            case Kind::Slower: {
                const QWidget* button =
                    View(e.kind == Kind::Faster ? form_.Button1 : form_.Button2);
                QTest::mouseClick(&window, Qt::LeftButton, {}, button->geometry().center());
                return {};
            }
            case Kind::Key:
                QTest::keyClick(&window, kKeys[e.variant].key, kKeys[e.variant].modifiers);
                return {};
            case Kind::Tick:
                // A tick comes whenever the timer runs with an interval, however long.
                if (model_.running && model_.interval != 0) {
                    ++stats_.injectedTicks;
                    RaiseEvent(*Application, form_.Timer1->OnTimer, form_.Timer1);
                }
                return {};
            case Kind::Wait:
                QTest::qWait(e.variant);
                return {};
            case Kind::Expose:
                Expose(window, e.region);
                return (e.region & box).translated(-View(form_.P1)->pos());
            case Kind::Resize: {
                const QSize before = window_.size();
                window_.resize(e.size);
                QCoreApplication::processEvents();  // the platform's expose that follows
                const QRegion grown =
                    QRegion(QRect(QPoint(), window_.size())) - QRegion(QRect(QPoint(), before));
                return (grown & box).translated(-View(form_.P1)->pos());
            }
            case Kind::Minimize:
                Expose(window, QRegion());
                return {};
            case Kind::Restore:
                Expose(window, QRegion(window_.rect()));
                return QRegion(View(form_.P1)->rect());
            case Kind::Activate:
                if (e.variant == 1) {
                    QEvent deactivate(QEvent::WindowDeactivate);
                    QCoreApplication::sendEvent(&window_, &deactivate);
                }
                if (e.variant < 2) {
                    QEvent activate(QEvent::WindowActivate);
                    QCoreApplication::sendEvent(&window_, &activate);
                } else {
                    window_.activateWindow();
                    QCoreApplication::processEvents();
                }
                return {};
            case Kind::QtRepaint:
                switch (e.variant) {
                    case 0:
                        window_.update();
                        QCoreApplication::processEvents();
                        break;
                    case 1:
                        window_.repaint();
                        break;
                    case 2:
                        View(form_.P1)->repaint();
                        break;
                    default:
                        (void)window_.grab();
                }
                return {};
        }
        return {};
    }

    // Moves the model by the commands that the event gave and by the ticks and repaints that
    // the window ran meanwhile, in the order they ran.
    void Follow(const Event& e, const QRegion& repaint) {
        Model& m = model_;
        switch (e.kind) {
            case Kind::SharedSpot:
                // The click gives the focus to the button on top.
                m.focus = m.running ? kPause : kStart;
                ClickFocused();
                break;
            case Kind::Faster:
                m.focus = kFaster;
                ClickFocused();
                break;
            case Kind::Slower:
                m.focus = kSlower;
                ClickFocused();
                break;
            case Kind::Key:
                PressKey(kKeys[e.variant].effect);
                break;
            case Kind::Minimize:
                m.minimized = true;
                break;
            case Kind::Restore:
                m.minimized = false;
                break;
            default:
                break;
        }

        int paints = 0;
        for (const Call call : calls_) {
            if (call == Call::Tick) {
                ++stats_.ticks;
                m.day = WrapAdd(m.day, 1);
                m.label2 = std::to_string(m.day);
                m.frameToDraw = m.day;
            } else {
                ++stats_.repaints;
                ++paints;
                DrawPendingFrame();
                m.day = 0;
                for (const QRect& r : repaint) {
                    for (int y = r.top(); y <= r.bottom(); ++y) {
                        std::memcpy(m.shown.Row(y) + r.left(), initial_.Row(y) + r.left(),
                                    sizeof(std::uint32_t) * static_cast<std::size_t>(r.width()));
                    }
                }
            }
        }
        const int wanted = repaint.isEmpty() ? 0 : 1;
        if (paints != wanted) {
            problems_ << "the paint box was repainted " << paints << " times, not " << wanted
                      << "; ";
        }
    }

    // What a click of the focused control does; "Старт" hides itself and leaves no control
    // focused.
    void ClickFocused() {
        Model& m = model_;
        switch (m.focus) {
            case kPause:
                m.running = false;
                break;
            case kStart:
                m.running = true;
                m.focus = kNoControl;
                break;
            case kFaster:
                StepInterval(-10);
                break;
            case kSlower:
                StepInterval(+10);
                break;
            default:
                break;
        }
    }

    void PressKey(KeyEffect effect) {
        const bool focused = model_.focus != kNoControl;
        switch (effect) {
            case KeyEffect::ArrowForward:
                if (focused) MoveFocus(true);
                break;
            case KeyEffect::Forward:
                MoveFocus(true);
                break;
            case KeyEffect::ArrowBack:
                if (focused) MoveFocus(false);
                break;
            case KeyEffect::Back:
                MoveFocus(false);
                break;
            case KeyEffect::Click:
                ClickFocused();
                break;
            case KeyEffect::Nothing:
                break;
        }
    }

    // To the next or previous shown control in TabOrder, wrapping; "Старт" is hidden while
    // running.
    void MoveFocus(bool forward) {
        Model& m = model_;
        int control = m.focus != kNoControl ? m.focus : forward ? -1 : kButtonCount;
        do {
            control = (control + (forward ? 1 : kButtonCount - 1)) % kButtonCount;
        } while (control == kStart && m.running);
        m.focus = control;
    }

    void StepInterval(int step) {
        Model& m = model_;
        const std::uint32_t before = m.interval;
        m.interval = before + static_cast<std::uint32_t>(step);
        m.intervalShown = true;
        if (m.interval == 0) ++stats_.intervalZero;
        if (before == 0 && m.interval == kWrapped) ++stats_.wraps;
        if (before == kWrapped && m.interval == 0) ++stats_.unwraps;
        // Turn a little past the wrap, and again a little above 0.
        const bool wrapped = m.interval > 0x80000000u;
        if (m.sweepDown && wrapped && m.interval <= kWrapped - 20) m.sweepDown = false;
        if (!m.sweepDown && !wrapped && m.interval >= 200) m.sweepDown = true;
    }

    void DrawPendingFrame() {
        if (!model_.frameToDraw) return;
        model_.shown = TickFrame(*model_.frameToDraw, width_, height_);
        model_.frameToDraw.reset();
    }

    std::string ComparePixels() {
        DrawPendingFrame();
        const Surface& actual = form_.P1->Pixels();
        const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(width_) *
                                  static_cast<std::size_t>(height_);
        if (std::memcmp(actual.Data(), model_.shown.Data(), bytes) == 0) return "";
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (actual.Pixel(x, y) == model_.shown.Pixel(x, y)) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        char text[160];
        std::snprintf(text, sizeof text,
                      "%d pixels of the paint box differ, the first at (%d, %d): %08X, not "
                      "%08X; ",
                      differing, first.x(), first.y(), actual.Pixel(first.x(), first.y()),
                      model_.shown.Pixel(first.x(), first.y()));
        return text;
    }

    TForm1& form_;
    FormWindow& window_;
    std::mt19937_64 rng_;
    // How often each kind of event comes, in the order of the cases of Next().
    std::discrete_distribution<int> kinds_{{
        10,  // a click on the shared spot
        14,  // "Быстрее" or "Медленнее"
        8,   // a key
        25,  // a tick
        5,   // a wait
        10,  // an expose of part of the window
        5,   // a resize
        2,   // a minimize
        4,   // an activation
        3,   // one of Qt's own repaints
    }};
    int width_ = 0;
    int height_ = 0;
    Surface initial_;
    Model model_;
    Stats stats_;
    AxisRatios axisRatio_{};
    TNotifyEvent tick_;
    TNotifyEvent paint_;
    std::vector<Call> calls_;
    std::ostringstream problems_;
};

class EventStorm : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TForm1 form{*Application, 96};
    FormWindow window{form};
};

TEST_F(EventStorm, KeepsEveryPromiseAfterEveryEvent) {
    const auto seed = Parameter("ORRERY_STORM_SEED", kDefaultSeed);
    const auto events = Parameter("ORRERY_STORM_EVENTS", kDefaultEvents);
    ASSERT_TRUE(seed) << "ORRERY_STORM_SEED must be a whole number";
    ASSERT_TRUE(events) << "ORRERY_STORM_EVENTS must be a whole number";

    Storm storm(form, window, *seed);
    ASSERT_EQ(storm.Check(), "") << "at start-up";
    std::deque<std::string> recent;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t n = 1; n <= *events; ++n) {
        const Event e = storm.Next();
        storm.Play(e);
        const std::string problems = storm.Check();
        if (!problems.empty()) {
            std::string before;
            for (const std::string& line : recent) before += "\n  " + line;
            FAIL() << "seed " << *seed << ", event " << n << " (" << Describe(e)
                   << "): " << problems << "\nthe events before it:" << before
                   << "\nto replay: ORRERY_STORM_SEED=" << *seed << " ORRERY_STORM_EVENTS=" << n;
        }
        recent.push_back(Describe(e));
        if (recent.size() > 12) recent.pop_front();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const Stats& s = storm.Statistics();
    std::cout << "storm: seed " << *seed << ", " << *events << " events in " << elapsed.count()
              << " s: " << static_cast<std::uint64_t>(*events / elapsed.count()) << " events/s; "
              << s.ticks << " ticks (" << s.ticks - s.injectedTicks << " from the timer), "
              << s.repaints << " repaints, interval 0 " << s.intervalZero << " times, wrapped "
              << s.wraps << " times and back " << s.unwraps << " times" << std::endl;
    if (*events >= kDefaultEvents) {
        // A storm of this length must have driven the window through every corner it aims at.
        EXPECT_GT(s.ticks, *events / 10);
        EXPECT_GT(s.ticks, s.injectedTicks) << "the timer itself never ticked";
        EXPECT_GT(s.repaints, *events / 50);
        EXPECT_GT(s.wraps, 0u);
        EXPECT_GT(s.unwraps, 0u);
    }
}

struct Sabotage {
    const char* name;
    void (*apply)(TForm1& form, FormWindow& window);
    const char* mentions;  // what the report of the broken promise must name
};
void PrintTo(const Sabotage& s, std::ostream* out) {
    *out << s.name;
}

class StormChecks : public EventStorm, public ::testing::WithParamInterface<Sabotage> {};

// The storm's checks must see a promise broken behind the window's back.
TEST_P(StormChecks, NoticeABrokenPromise) {
    Storm storm(form, window, kDefaultSeed);
    ASSERT_EQ(storm.Check(), "");
    GetParam().apply(form, window);
    EXPECT_NE(storm.Check().find(GetParam().mentions), std::string::npos) << storm.Check();
}

INSTANTIATE_TEST_SUITE_P(
    , StormChecks,
    ::testing::Values(
        Sabotage{"StrayDisc",
                 [](TForm1& f, FormWindow&) {
                     f.P1->Canvas().Brush.Color = clRed;
                     f.P1->Canvas().Ellipse(600, 600, 610, 610);
                 },
                 "pixels"},
        Sabotage{"DayCountMoved", [](TForm1& f, FormWindow&) { f.Scene.DayCount = 7; }, "DayCount"},
        Sabotage{"DayLabelWritten", [](TForm1& f, FormWindow&) { f.Label2->SetCaption("1"); },
                 "Label2"},
        Sabotage{"StartHiddenWhilePaused",
                 [](TForm1& f, FormWindow&) { f.BitBtn2->SetVisible(false); }, "shared spot"},
        Sabotage{"FocusMoved", [](TForm1& f, FormWindow& w) { w.ViewOf(f.Button2)->setFocus(); },
                 "focus"},
        Sabotage{"TimerOnWhilePaused", [](TForm1& f, FormWindow&) { f.Timer1->SetEnabled(true); },
                 "Timer1.Enabled"},
        Sabotage{"ErrorReported", [](TForm1&, FormWindow&) { Application->ShowException("boom"); },
                 "error report"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
