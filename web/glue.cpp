// The page's view of Form1 in WebAssembly: Form1 and the form core, the desktop's own code, on
// the page's platform (the browser's clock, one wake-up that the page's script keeps, the
// console as the error report, the separator of the browser's language). The script hands these
// functions the events of its elements and, after each, takes the report of what to show.

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The report's slots, in the order of orrery_report's numbers; the script reads their places
// from the tables (orrery_start), by name.
enum Slot : std::size_t { kChanged, kFocus, kWake, kClosed, kDescribed, kDay, kDrawn, kEnded };
constexpr const char* kSlotNames[] = {"changed",   "focus", "wake",  "closed",
                                      "described", "day",   "drawn", "ended"};
// The browser's names of the keys that the form's keyboard knows (KeyboardEvent.key).
constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"Tab", Key::Tab},        {"Enter", Key::Enter},      {" ", Key::Space},
    {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down}, {"Escape", Key::Escape},
};
// The modifiers by the names of KeyboardEvent's flags.
constexpr std::pair<const char*, KeyModifier> kModifierNames[] = {
    {"shiftKey", kShift}, {"ctrlKey", kControl}, {"altKey", kAlt}, {"metaKey", kMeta}};

// The width of `text` in the CSS font `font`, as the browser lays it out. The day label is
// measured on every tick: the font is set only when it changes, since the browser parses it anew.
EM_JS(int, MeasureTextWidth, (const char* font, const char* text), {
    const context = Module.textMeasure ||
                    (Module.textMeasure = document.createElement("canvas").getContext("2d"));
    const css = UTF8ToString(font);
    if (Module.textMeasureFont != css) {
        context.font = css;
        Module.textMeasureFont = css;
    }
    return Math.ceil(context.measureText(UTF8ToString(text)).width);
});
// The height of a line of the CSS font family `family` at `pixels`: whole pixels above the
// baseline and whole pixels below it, each rounded up. The browser gives the font's ascent and
// descent in whole pixels, rounded to the nearest: measured at a hundred times the size, they
// are rounded up as the desktop rounds them.
EM_JS(int, MeasureLineHeight, (const char* family, int pixels), {
    const context = document.createElement("canvas").getContext("2d");
    context.font = pixels * 100 + "px " + UTF8ToString(family);
    const metrics = context.measureText("");
    return Math.ceil(metrics.fontBoundingBoxAscent / 100) +
           Math.ceil(metrics.fontBoundingBoxDescent / 100);
});

// The page's CSS font family for a form's font: the free font that stands in for it, then the
// browser's sans-serif, as the page's style gives the form; and the whole font at its size.
std::string CssFamily(const TFont& font) {
    return "\"" + StandInFont(font.Name) + "\", sans-serif";
}
std::string CssFont(const TFont& font) {
    return std::to_string(font.PixelHeight) + "px " + CssFamily(font);
}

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
    std::string DecimalSeparator() const override { return separator; }
    TextSize MeasureText(const TFont& font, const std::string& text) const override {
        // A font's line height is measured once.
        const std::string css = CssFont(font);
        if (css != measuredFont_) {
            measuredFont_ = css;
            lineHeight_ = MeasureLineHeight(CssFamily(font).c_str(), font.PixelHeight);
        }
        return {MeasureTextWidth(css.c_str(), text.c_str()), lineHeight_};
    }

    std::string separator = ".";
    TTimer* waking = nullptr;
    std::int32_t wake = kUnchanged;
    bool ended = false;

protected:
    void WriteErrorLine(const std::string& message) override {
        emscripten_console_error(("orrery: " + message).c_str());
    }
    // The console is the page's whole report: no box to keep open.
    bool OpenReport(const std::string&) override { return false; }
    // A page cannot close the tab that the user opened: it says that the program has ended.
    void Terminate() override { ended = true; }

private:
    mutable std::string measuredFont_;
    mutable int lineHeight_ = 0;
};

// What the script shows of a control, as the form last told of it.
struct Shown {
    Bounds bounds;
    std::string caption;
    bool visible = true;
    bool down = false;
};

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

// A button's picture as SVG shapes in its square of units, from the form's one table.
std::string PictureSvg(const ButtonPicture& picture) {
    std::string svg;
    const auto number = [](float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return std::string(text);
    };
    for (const PictureShape& shape : picture.Shapes) {
        const std::string color = CssColor(shape.Color);
        switch (shape.Shape) {
            case PictureShape::Form::Disc:
                svg += "<circle cx=" + Quoted(number(shape.Points[0].X)) +
                       " cy=" + Quoted(number(shape.Points[0].Y)) +
                       " r=" + Quoted(number(shape.Radius)) + " fill=" + color + "/>";
                break;
            case PictureShape::Form::Polygon: {
                std::string points;
                for (const PicturePoint& p : shape.Points) {
                    points += (points.empty() ? "" : " ") + number(p.X) + "," + number(p.Y);
                }
                svg += "<polygon points=" + Quoted(points) + " fill=" + color + "/>";
                break;
            }
            case PictureShape::Form::Line:
                svg += "<line x1=" + Quoted(number(shape.Points[0].X)) +
                       " y1=" + Quoted(number(shape.Points[0].Y)) +
                       " x2=" + Quoted(number(shape.Points[1].X)) +
                       " y2=" + Quoted(number(shape.Points[1].Y)) + " stroke=" + color +
                       " stroke-width=" + Quoted(number(shape.Width)) + "/>";
                break;
        }
    }
    return svg;
}

// The view: the layout as JSON from the controls that the form tells of, by their kinds; what
// each control shows, as it was last told; what changed since the last report.
class PageView final : public FormView {
    const TForm& form_;  // first: the members below are sized by its controls

public:
    explicit PageView(const TForm& form) : form_(form) {}

    int IndexOf(const TControl* control) const {
        const auto& controls = form_.Controls();
        const auto found = std::find(controls.begin(), controls.end(), control);
        return found == controls.end() ? kNothing : static_cast<int>(found - controls.begin());
    }

    void AddLabel(TLabel& label) override {
        Add(label, "\"kind\":\"label\",\"color\":" + CssColor(label.Color()) +
                       ",\"captionOf\":" + std::to_string(IndexOf(label.FocusControl)));
    }
    void AddButton(TButton& button) override {
        const ButtonPicture* picture = button.Picture();
        Add(button, "\"kind\":\"button\",\"picture\":" +
                        (picture ? Quoted(PictureSvg(*picture)) : std::string("null")));
        buttons[static_cast<std::size_t>(IndexOf(&button))] = &button;
    }
    void AddPaintBox(TPaintBox& box) override {
        const SceneWords words = DescribeSceneAroundTheDay();
        Add(box, "\"kind\":\"paintBox\",\"description\":[" + Quoted(words.BeforeDay) + "," +
                     Quoted(words.AfterDay) + "]");
    }

    void LabelChanged(TLabel& label) override { Tell(label).caption = label.Caption(); }
    void ButtonChanged(TButton& button) override {
        Shown& shown = Tell(button);
        shown.caption = button.Caption();
        shown.down = button.Down();
    }
    void PaintBoxChanged(TPaintBox& box) override {
        Tell(box);
        // The bytes follow the surface's size; the script takes them again at a new one.
        rgba.resize(static_cast<std::size_t>(box.Width()) * static_cast<std::size_t>(box.Height()));
    }
    void FocusChanged(TControl* control) override { focus = IndexOf(control); }
    void PaintBoxDrawn(TPaintBox&) override { drawn = true; }
    void Closed() override { closed = true; }

    std::string controlsJson;
    std::vector<Shown> shown = std::vector<Shown>(form_.Controls().size());
    std::vector<TButton*> buttons = std::vector<TButton*>(form_.Controls().size());
    std::vector<std::uint32_t> rgba;
    std::uint32_t changed = 0;
    std::int32_t focus = kUnchanged;
    bool drawn = false;
    bool closed = false;

private:
    void Add(const TControl& control, const std::string& kind) {
        if (!controlsJson.empty()) controlsJson += ",";
        controlsJson += "{\"name\":" + Quoted(control.Name) +
                        ",\"bounds\":" + BoundsOf(control.BoundsRect()) +
                        ",\"accessibleName\":" + Quoted(control.AccessibleName) + "," + kind + "}";
    }
    Shown& Tell(const TControl& control) {
        const int index = IndexOf(&control);
        changed |= 1u << index;
        Shown& it = shown[static_cast<std::size_t>(index)];
        it.bounds = control.BoundsRect();
        it.visible = control.Visible();
        return it;
    }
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
    std::optional<std::int32_t> describedDay;  // as the last report gave it
    std::vector<std::int32_t> report;
    std::vector<ClipRect> boxes;
    std::vector<std::int32_t> tiles;
    std::array<std::int32_t, 4> bounds{};
    std::string text;
};

std::unique_ptr<Page> page;

// The tables that the script reads by name rather than by position: the report's slots, the
// keys and the modifiers, and the code of what did not change.
std::string Tables() {
    std::string json = "{\"report\":{";
    for (std::size_t slot = 0; slot < std::size(kSlotNames); ++slot) {
        if (slot) json += ",";
        json += Quoted(kSlotNames[slot]) + ":" + std::to_string(slot);
    }
    json += "},\"keys\":{";
    for (const auto& [name, key] : kKeyNames) {
        if (name != kKeyNames[0].first) json += ",";
        json += Quoted(name) + ":" + std::to_string(static_cast<int>(key));
    }
    json += "},\"otherKey\":" + std::to_string(static_cast<int>(Key::Other)) + ",\"modifiers\":{";
    for (const auto& [name, bit] : kModifierNames) {
        if (name != kModifierNames[0].first) json += ",";
        json += Quoted(name) + ":" + std::to_string(bit);
    }
    return json + "},\"unchanged\":" + std::to_string(kUnchanged) + "}";
}

// The form, its controls in creation order (each one's kind, name, place and what it shows, and
// what assistive technologies are to know of it) and the tables, as JSON.
std::string Layout(const Page& p) {
    const TForm1& form = p.form;
    return "{\"form\":{\"caption\":" + Quoted(form.Caption) +
           ",\"bounds\":" + BoundsOf(form.BoundsRect()) + ",\"color\":" + CssColor(form.Color()) +
           ",\"font\":{\"css\":" + Quoted(CssFont(form.Font())) +
           ",\"color\":" + CssColor(form.Font().Color) + "}" +
           ",\"description\":" + Quoted(form.AccessibleDescription) + "},\"controls\":[" +
           p.view.controlsJson + "],\"tables\":" + Tables() + "}";
}

TControl* ControlAt(int index) {
    const auto& controls = page->form.Controls();
    return index >= 0 && index < static_cast<int>(controls.size())
               ? controls[static_cast<std::size_t>(index)]
               : nullptr;
}

const Shown& ShownOf(int index) {
    return page->view.shown.at(static_cast<std::size_t>(index));
}

}  // namespace

extern "C" {

/// Makes Form1 from its stored layout, with the browser language's decimal separator; returns
/// the layout and the tables as JSON. Every control's state comes with the first report.
EMSCRIPTEN_KEEPALIVE const char* orrery_start(const char* decimalSeparator) {
    page = std::make_unique<Page>();
    page->platform.separator = decimalSeparator;
    page->platform.SetMainForm(&page->form);
    page->form.SetView(&page->view);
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
    if (index < 0 || index >= static_cast<int>(page->view.buttons.size())) return;
    if (TButton* button = page->view.buttons[static_cast<std::size_t>(index)]) button->Click();
}

/// A key pressed (`down`) or released: `key` and `modifiers` as the tables give them (Key,
/// KeyModifier bits); whether the form used it.
EMSCRIPTEN_KEEPALIVE int orrery_key(int down, int key, int modifiers, int repeat) {
    const auto which = static_cast<Key>(std::clamp(key, 0, static_cast<int>(Key::Other)));
    return down ? page->form.KeyDown(which, static_cast<unsigned>(modifiers), repeat != 0)
                : page->form.KeyUp(which, repeat != 0);
}

/// The wake-up that the last report asked for has come.
EMSCRIPTEN_KEEPALIVE void orrery_wake() {
    if (TTimer* timer = page->platform.waking) timer->Wake();
}

/// What control `index` shows, as the form last told: its caption, whether it is shown,
/// whether Space holds it down, and its place and size ([left, top, width, height]).
EMSCRIPTEN_KEEPALIVE const char* orrery_caption(int index) {
    return ShownOf(index).caption.c_str();
}
EMSCRIPTEN_KEEPALIVE int orrery_visible(int index) {
    return ShownOf(index).visible;
}
EMSCRIPTEN_KEEPALIVE int orrery_down(int index) {
    return ShownOf(index).down;
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* orrery_bounds(int index) {
    const Bounds& b = ShownOf(index).bounds;
    page->bounds = {b.Left, b.Top, b.Width, b.Height};
    return page->bounds.data();
}

/// What changed since the last report, as 32-bit numbers in the slots that the tables name:
/// `changed`, a bit for each control that shows something new; `focus`, the control now focused
/// (-1 none, -2 unchanged); `wake`, the wake-up to keep (milliseconds, -1 none, -2 unchanged);
/// `closed`, whether the form closed, and `ended`, whether that ended the program; `described`,
/// whether the day of the paint box's description changed, and `day`, that day; `drawn`,
/// whether the paint box was drawn on.
EMSCRIPTEN_KEEPALIVE const std::int32_t* orrery_report() {
    Page& p = *page;
    const std::int32_t day = p.form.Scene.DayCount;
    p.report.assign(std::size(kSlotNames), 0);
    p.report[kChanged] = static_cast<std::int32_t>(p.view.changed);
    p.report[kFocus] = p.view.focus;
    p.report[kWake] = p.platform.wake;
    p.report[kClosed] = p.view.closed;
    p.report[kEnded] = p.platform.ended;
    p.report[kDescribed] = day != p.describedDay;
    p.report[kDay] = day;
    p.report[kDrawn] = p.view.drawn;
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
        ToRgba(p.form.P1->Pixels(), p.view.rgba, run);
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

/// The paint box's pixels as RGBA bytes, rows top to bottom, as far as the reports say; a new
/// size of the box moves them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orrery_pixels() {
    return page->view.rgba.data();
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
