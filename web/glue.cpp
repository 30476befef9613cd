// The page's side of Form1 in WebAssembly: the scene on a surface the size of the paint box,
// the tick frame and the initial scene drawn by the same functions as the desktop's, and the
// pixels handed to the page as RGBA bytes for putImageData. The page's script owns the controls
// and the timer and calls these as the desktop's handlers are called.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/surface.h"
#include "form1/form1_layout.h"
#include "interval_text.h"
#include "model/scene_state.h"
#include "render/frames.h"

namespace {

// The paint box P1: its surface, the canvas on it, and the bytes that the page puts on screen.
struct PaintBox {
    Surface surface{kP1Bounds.Width, kP1Bounds.Height};
    RasterCanvas canvas{surface};
    std::vector<std::uint32_t> rgba =
        std::vector<std::uint32_t>(static_cast<std::size_t>(kP1Bounds.Width) * kP1Bounds.Height);

    // The surface's 0xFFRRGGBB pixels in the byte order of a canvas's ImageData, R, G, B, A:
    // on little-endian WebAssembly the word 0xAABBGGRR, so red and blue change places.
    void ToRgba() {
        const std::uint32_t* pixel = surface.Data();
        for (std::uint32_t& out : rgba) {
            const std::uint32_t p = *pixel++;
            out = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
    }
};

PaintBox P1;
SceneState scene;
std::string dayText;
std::string intervalText;
std::string layout;

std::string CssColor(TColor color) {
    char text[8];
    const std::uint32_t pixel = ColorToPixel(color) & 0xFFFFFF;
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(pixel));
    return text;
}

std::string BoundsJson(const Bounds& b) {
    return "[" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
           std::to_string(b.Width) + "," + std::to_string(b.Height) + "]";
}

// A caption as a JSON string: the stored captions hold no quote, backslash or control character.
std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

std::string Control(const char* name, const Bounds& bounds, const char* caption) {
    return Quoted(name) + ":{\"bounds\":" + BoundsJson(bounds) + ",\"caption\":" + Quoted(caption);
}

std::string Label(const char* name, const Bounds& bounds, const char* caption, TColor color) {
    return Control(name, bounds, caption) + ",\"color\":" + Quoted(CssColor(color).c_str()) + "}";
}

std::string Button(const char* name, const Bounds& bounds, const char* caption) {
    return Control(name, bounds, caption) + "}";
}

}  // namespace

extern "C" {

/// The stored layout as JSON: the form's bounds, caption, colour and font, and each control's
/// bounds, caption and (labels) colour.
EMSCRIPTEN_KEEPALIVE const char* orrery_layout() {
    layout = "{" + Quoted("Form1") + ":{\"bounds\":" + BoundsJson(kForm1Bounds) +
             ",\"caption\":" + Quoted(kForm1Caption) +
             ",\"color\":" + Quoted(CssColor(kForm1Color).c_str()) +
             ",\"font\":{\"name\":" + Quoted(kForm1FontName) +
             ",\"height\":" + std::to_string(kForm1FontHeight) +
             ",\"color\":" + Quoted(CssColor(kForm1FontColor).c_str()) + "}}," + Quoted("P1") +
             ":{\"bounds\":" + BoundsJson(kP1Bounds) + "}," +
             Label("Label1", kLabel1Bounds, kLabel1Caption, kLabel1Color) + "," +
             Label("Label2", kLabel2Bounds, "", kLabel2Color) + "," +
             Label("Label3", kLabel3Bounds, "", kLabel3Color) + "," +
             Button("BitBtn1", kBitBtn1Bounds, kBitBtn1Caption) + "," +
             Button("BitBtn2", kBitBtn2Bounds, kBitBtn2Caption) + "," +
             Button("BitBtn3", kBitBtn3Bounds, kBitBtn3Caption) + "," +
             Button("Button1", kButton1Bounds, kButton1Caption) + "," +
             Button("Button2", kButton2Bounds, kButton2Caption) + "," + Quoted("Timer1") +
             ":{\"interval\":" + std::to_string(kTimer1Interval) + "}}";
    return layout.c_str();
}

/// FormActivate: fills the planets' axis ratios.
EMSCRIPTEN_KEEPALIVE void orrery_activate() {
    scene.FillAxisRatio();
}

/// P1Paint on the whole paint box: the scene of day 0, the brush starting in the form's colour
/// as a repaint starts it.
EMSCRIPTEN_KEEPALIVE void orrery_paint() {
    P1.canvas.Brush.Color = kForm1Color;
    DrawInitialScene(P1.canvas, scene, P1.surface.Width(), P1.surface.Height());
    P1.ToRgba();
}

/// Timer1Timer: the next day's frame; returns the day's text for Label2.
EMSCRIPTEN_KEEPALIVE const char* orrery_tick() {
    DrawTickFrame(P1.canvas, scene, P1.surface.Width(), P1.surface.Height(),
                  [](const std::string& day) { dayText = day; });
    P1.ToRgba();
    return dayText.c_str();
}

/// The paint box's pixels as RGBA bytes, rows top to bottom.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orrery_pixels() {
    return P1.rgba.data();
}

/// Label3's text for an interval of `milliseconds`, with the page's decimal separator.
EMSCRIPTEN_KEEPALIVE const char* orrery_interval_text(std::uint32_t milliseconds,
                                                      const char* decimalSeparator) {
    intervalText = IntervalText(milliseconds, decimalSeparator);
    return intervalText.c_str();
}

/// For the speed script: the milliseconds that `count` tick frames take on a paint box and a
/// scene of their own, the surface alone (`withPixels` 0) or also its RGBA bytes (1).
EMSCRIPTEN_KEEPALIVE double orrery_bench_ticks(int count, int withPixels) {
    PaintBox box;
    SceneState benchScene;
    benchScene.FillAxisRatio();
    const double start = emscripten_get_now();
    for (int n = 0; n < count; ++n) {
        DrawTickFrame(box.canvas, benchScene, box.surface.Width(), box.surface.Height(),
                      [](const std::string&) {});
        if (withPixels) box.ToRgba();
    }
    return emscripten_get_now() - start;
}
}
