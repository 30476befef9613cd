// The page's view of Form1 in WebAssembly: Form1 and the form core, the desktop's own code, on
// the page's platform (the browser's clock, one wake-up that the page's script keeps, the
// console as the error report, the separator of the browser's language). The script hands these
// functions the events of its elements and, after each, takes the report of what to show.

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form1/form1.h"
#include "form1/scene_description.h"
#include "form_core/platform.h"
#include "render/frames.h"

namespace {

// The report's codes for the focus and the wake-up.
constexpr std::int32_t kUnchanged = -2;
constexpr std::int32_t kNothing = -1;
// A browser's timer waits at most 2^31 - 1 ms and fires at once when asked for longer; the timer
// woken early waits again.
constexpr std::int64_t kLongestWait = 2147483647;

class PagePlatform final : public FormPlatform {
public:
    std::chrono::nanoseconds Now() const override {
        return std::chrono::nanoseconds(static_cast<std::int64_t>(emscripten_get_now() * 1e6));
    }
    // Form1 has one timer, and the script keeps one wake-up for it.
    void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) override {
        waking = wait ? &timer : nullptr;
        wake = wait ? static_cast<std::int32_t>(
                          std::clamp<std::int64_t>(wait->count(), 0, kLongestWait))
                    : kNothing;
    }
    void ShowException(const std::string& message) override {
        emscripten_console_error(("orrery: " + message).c_str());
    }
    std::string DecimalSeparator() const override { return separator; }

    std::string separator = ".";
    TTimer* waking = nullptr;
    std::int32_t wake = kUnchanged;
};

class PageView final : public FormView {
public:
    explicit PageView(const TForm& form) : form_(form) {}

    int IndexOf(const TControl* control) const {
        const auto& controls = form_.Controls();
        const auto found = std::find(controls.begin(), controls.end(), control);
        return found == controls.end() ? kNothing : static_cast<int>(found - controls.begin());
    }
    void ControlChanged(TControl& control) override {
        if (const int index = IndexOf(&control); index >= 0) changed |= 1u << index;
    }
    void FocusChanged(TControl* control) override { focus = IndexOf(control); }
    void PaintBoxDrawn(TPaintBox&) override { drawn = true; }
    void Closed() override { closed = true; }

    std::uint32_t changed = 0;
    std::int32_t focus = kUnchanged;
    bool drawn = false;
    bool closed = false;

private:
    const TForm& form_;
};

// The paint box's pixels in the byte order of a canvas's ImageData, R, G, B, A: the surface's
// 0xFFRRGGBB is B, G, R, A in little-endian WebAssembly's memory, so red and blue change places,
// four pixels a step.
void ToRgba(const Surface& surface, std::vector<std::uint32_t>& rgba, const ClipRect& area) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const auto width = static_cast<std::size_t>(area.Right - area.Left);
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint32_t* from = surface.Row(y) + area.Left;
        std::uint32_t* to = rgba.data() + static_cast<std::size_t>(y) * surface.Width() + area.Left;
        std::size_t x = 0;
        for (; x + 4 <= width; x += 4) {
            Bytes four;
            std::memcpy(&four, from + x, sizeof four);
            four = __builtin_shufflevector(four, four, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13,
                                           12, 15);
            std::memcpy(to + x, &four, sizeof four);
        }
        for (; x < width; ++x) {
            const std::uint32_t p = from[x];
            to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
    }
}

struct Page {
    PagePlatform platform;
    TForm1 form{platform};
    PageView view{form};
    std::vector<std::uint32_t> rgba = std::vector<std::uint32_t>(
        static_cast<std::size_t>(form.P1->Width()) * static_cast<std::size_t>(form.P1->Height()));
    std::optional<std::int32_t> describedDay;  // as the last report gave it
    std::vector<std::int32_t> report;
    std::vector<ClipRect> boxes;
    std::vector<std::int32_t> tiles;
    std::string text;
};

std::unique_ptr<Page> page;

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CssColor(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x",
                  static_cast<unsigned>(ColorToPixel(color) & 0xFFFFFF));
    return Quoted(text);
}

std::string BoundsOf(const Bounds& b) {
    return "[" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
           std::to_string(b.Width) + "," + std::to_string(b.Height) + "]";
}

std::string Picture(TBitBtnKind kind) {
    switch (kind) {
        case TBitBtnKind::bkAbort:
            return Quoted("bkAbort");
        case TBitBtnKind::bkIgnore:
            return Quoted("bkIgnore");
        case TBitBtnKind::bkClose:
            return Quoted("bkClose");
        case TBitBtnKind::bkCustom:
            break;
    }
    return "null";
}

// The form and its controls in creation order, as JSON: each control's kind, name, place and
// what it shows, and what assistive technologies are to know of it.
std::string Layout(const Page& p) {
    const TForm1& form = p.form;
    std::string json =
        "{\"form\":{\"caption\":" + Quoted(form.Caption) +
        ",\"bounds\":" + BoundsOf(form.BoundsRect()) + ",\"color\":" + CssColor(form.Color()) +
        ",\"font\":{\"family\":" + Quoted(StandInFont(form.Font().Name)) +
        ",\"height\":" + std::to_string(form.Font().PixelHeight) +
        ",\"color\":" + CssColor(form.Font().Color) + "}" +
        ",\"description\":" + Quoted(form.AccessibleDescription) + "},\"controls\":[";
    for (const TControl* control : form.Controls()) {
        if (control != form.Controls().front()) json += ",";
        json += "{\"name\":" + Quoted(control->Name) +
                ",\"bounds\":" + BoundsOf(control->BoundsRect()) +
                ",\"accessibleName\":" + Quoted(control->AccessibleName);
        if (const auto* label = dynamic_cast<const TLabel*>(control)) {
            json += ",\"kind\":\"label\",\"color\":" + CssColor(label->Color()) +
                    ",\"captionOf\":" + std::to_string(p.view.IndexOf(label->FocusControl));
        } else if (const auto* button = dynamic_cast<const TButton*>(control)) {
            const auto* bitButton = dynamic_cast<const TBitBtn*>(button);
            json += ",\"kind\":\"button\",\"picture\":" +
                    (bitButton ? Picture(bitButton->Kind()) : std::string("null"));
        } else {
            const SceneWords words = DescribeSceneAroundTheDay();
            json += ",\"kind\":\"paintBox\",\"description\":[" + Quoted(words.BeforeDay) + "," +
                    Quoted(words.AfterDay) + "]";
        }
        json += "}";
    }
    return json + "]}";
}

TControl* ControlAt(int index) {
    const auto& controls = page->form.Controls();
    return index >= 0 && index < static_cast<int>(controls.size())
               ? controls[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

extern "C" {

/// Makes Form1 from its stored layout, with the browser language's decimal separator; returns
/// the layout as JSON. Every control's state comes with the first report.
EMSCRIPTEN_KEEPALIVE const char* orrery_start(const char* decimalSeparator) {
    page = std::make_unique<Page>();
    page->platform.separator = decimalSeparator;
    page->form.SetView(&page->view);
    page->view.changed = (1u << page->form.Controls().size()) - 1;
    page->text = Layout(*page);
    return page->text.c_str();
}

/// The window's first showing: the focus on TabOrder 0, the activation, the first painting.
EMSCRIPTEN_KEEPALIVE void orrery_show() {
    page->form.Show();
    page->form.P1->Paint({{0, 0, page->form.P1->Width(), page->form.P1->Height()}});
}

/// The window became the active one.
EMSCRIPTEN_KEEPALIVE void orrery_activate() {
    page->form.Activate();
}

/// The browser moved the focus to control `index`, or away from every control (-1).
EMSCRIPTEN_KEEPALIVE void orrery_focus(int index) {
    page->form.FocusMoved(ControlAt(index));
}

/// A click of the mouse (or of an assistive technology) on control `index`.
EMSCRIPTEN_KEEPALIVE void orrery_click(int index) {
    if (auto* button = dynamic_cast<TButton*>(ControlAt(index))) button->Click();
}

/// A key pressed (`down`) or released: `key` in the order of Key, KeyModifier bits; whether the
/// form used it.
EMSCRIPTEN_KEEPALIVE int orrery_key(int down, int key, int modifiers, int repeat) {
    const auto which = static_cast<Key>(std::clamp(key, 0, static_cast<int>(Key::Other)));
    return down ? page->form.KeyDown(which, static_cast<unsigned>(modifiers), repeat != 0)
                : page->form.KeyUp(which, repeat != 0);
}

/// The wake-up that the last report asked for has come.
EMSCRIPTEN_KEEPALIVE void orrery_wake() {
    if (TTimer* timer = page->platform.waking) timer->Wake();
}

/// What control `index` shows: its caption, whether it is shown, whether Space holds it down.
EMSCRIPTEN_KEEPALIVE const char* orrery_caption(int index) {
    TControl* control = ControlAt(index);
    if (const auto* label = dynamic_cast<const TLabel*>(control)) {
        page->text = label->Caption();
    } else if (const auto* button = dynamic_cast<const TButton*>(control)) {
        page->text = button->Caption();
    } else {
        page->text.clear();
    }
    return page->text.c_str();
}
EMSCRIPTEN_KEEPALIVE int orrery_visible(int index) {
    return ControlAt(index)->Visible();
}
EMSCRIPTEN_KEEPALIVE int orrery_down(int index) {
    const auto* button = dynamic_cast<const TButton*>(ControlAt(index));
    return button && button->Down();
}

/// What changed since the last report, as 32-bit numbers: [0] a bit for each control that shows
/// something new, [1] the control now focused (-1 none, -2 unchanged), [2] the wake-up to keep
/// (milliseconds, -1 none, -2 unchanged), [3] whether the form closed, [4] whether the day of
/// the paint box's description changed and [5] that day, [6] whether the paint box was drawn on.
EMSCRIPTEN_KEEPALIVE const std::int32_t* orrery_report() {
    Page& p = *page;
    const std::int32_t day = p.form.Scene.DayCount;
    p.report = {static_cast<std::int32_t>(p.view.changed),
                p.view.focus,
                p.platform.wake,
                p.view.closed,
                day != p.describedDay,
                day,
                p.view.drawn};
    p.view.changed = 0;
    p.view.focus = kUnchanged;
    p.platform.wake = kUnchanged;
    p.view.drawn = false;
    p.describedDay = day;
    return p.report.data();
}

/// The paint box's tiles that drawing changed since the last call, their RGBA bytes brought up
/// to date: [0] how many boxes follow, then each one's left, top, width and height. A run of
/// tiles under one of the same columns in the row above joins it: each box is one put.
EMSCRIPTEN_KEEPALIVE const std::int32_t* orrery_tiles() {
    Page& p = *page;
    std::vector<ClipRect>& boxes = p.boxes;
    boxes.clear();
    for (const ClipRect& run : p.form.P1->TakeChangedTiles()) {
        ToRgba(p.form.P1->Pixels(), p.rgba, run);
        const auto above = std::find_if(boxes.begin(), boxes.end(), [&](const ClipRect& box) {
            return box.Bottom == run.Top && box.Left == run.Left && box.Right == run.Right;
        });
        if (above != boxes.end()) {
            above->Bottom = run.Bottom;
        } else {
            boxes.push_back(run);
        }
    }
    p.tiles = {static_cast<std::int32_t>(boxes.size())};
    for (const ClipRect& box : boxes) {
        p.tiles.insert(p.tiles.end(),
                       {box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top});
    }
    return p.tiles.data();
}

/// The paint box's pixels as RGBA bytes, rows top to bottom, as far as the reports say.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orrery_pixels() {
    return page->rgba.data();
}

/// For the speed script: the milliseconds that `count` tick frames take on a surface and a
/// scene of their own.
EMSCRIPTEN_KEEPALIVE double orrery_bench_ticks(int count) {
    Surface surface(kStoredPaintBoxSide, kStoredPaintBoxSide);
    RasterCanvas canvas(surface);
    SceneState scene;
    scene.FillAxisRatio();
    const double start = emscripten_get_now();
    for (int n = 0; n < count; ++n) {
        DrawTickFrame(canvas, scene, kStoredPaintBoxSide, kStoredPaintBoxSide,
                      [](const std::string&) {});
    }
    return emscripten_get_now() - start;
}
}
