"use strict";
// The page's view of Form1. The form runs in WebAssembly, the desktop's own code; this script
// makes an element for each of its controls, hands the module the elements' events, and shows
// what the module reports back: texts, the focus, the timer's wake-up, the paint box's tiles.

/// Places `element` at `bounds`, [left, top, width, height], as the form sizes it: a label to
/// its text, as the module measured it in the form's font.
function place(element, [left, top, width, height]) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
}

/// Whether `bounds` differ from the ones last given, kept in `shown`.
function moved(shown, bounds) {
    if (shown.length === bounds.length && shown.every((value, i) => value === bounds[i])) return false;
    shown.splice(0, shown.length, ...bounds);
    return true;
}

class Page {
    constructor(orrery, layout) {
        this.orrery = orrery;
        // The module's tables: the report's slots, the keys and modifiers, by name.
        this.tables = layout.tables;
        this.wait = null;
        this.drawing = 0;
        const { form } = layout;
        document.title = form.caption;
        this.element = document.createElement("div");
        this.element.className = "form";
        this.element.setAttribute("role", "group");
        this.element.setAttribute("aria-label", form.caption);
        this.element.setAttribute("aria-description", form.description);
        // The browser's tab is the window's frame: the stored outer size is the form's area.
        Object.assign(this.element.style, {
            width: `${form.bounds[2]}px`,
            height: `${form.bounds[3]}px`,
            background: form.color,
            font: form.font.css,
            color: form.font.color,
        });
        this.controls = layout.controls.map((control, index) => this.make(control, index));
        // Each control's place as last shown: the day label is told of on every tick, and most
        // ticks leave its size as it was.
        this.bounds = this.controls.map(() => []);
        for (const control of layout.controls) {
            // A label that is another control's caption names it, for assistive technologies.
            if (control.captionOf >= 0) {
                this.controls[control.captionOf].setAttribute("aria-labelledby", control.name);
            }
        }
        document.body.append(this.element);

        // Labels and the paint box take no focus: a click on them leaves it where it was.
        this.element.addEventListener("mousedown", (event) => {
            if (!event.target.closest("button")) event.preventDefault();
        });
        document.addEventListener("keydown", (event) => this.key(event, 1));
        document.addEventListener("keyup", (event) => this.key(event, 0));
        window.addEventListener("focus", () => this.call(() => orrery._orrery_activate()));
        this.call(() => orrery._orrery_show());
    }

    /// The element of control `index` of the layout.
    make(control, index) {
        let element;
        if (control.kind === "label") {
            element = document.createElement("span");
            element.className = "label";
            element.append("");
            element.style.background = control.color;
            if (control.accessibleName !== "") {
                // A label with a name of its own is read when asked and announces nothing.
                element.setAttribute("role", "status");
                element.setAttribute("aria-live", "off");
            }
        } else if (control.kind === "button") {
            element = document.createElement("button");
            element.type = "button";
            element.className = "button";
            place(element, control.bounds);
            if (control.picture) {
                // The module's picture, the form's one table for every view, in its 12-unit square.
                element.insertAdjacentHTML("beforeend", `<svg width="12" height="12" viewBox="0 0 12 12" aria-hidden="true">${control.picture}</svg>`);
            }
            element.append(document.createElement("span"));
            element.lastChild.append("");
            element.addEventListener("click", () => this.call(() => {
                this.orrery._orrery_focus(this.focused());
                this.orrery._orrery_click(index);
            }));
        } else {
            element = this.paintBox(control);
        }
        element.id = control.name;
        if (control.accessibleName !== "") element.setAttribute("aria-label", control.accessibleName);
        this.element.append(element);
        return element;
    }

    /// A canvas that shows the module's RGBA bytes 1:1, and a description that assistive
    /// technologies read when asked: the module's words around the day, the day following the
    /// scene, in a part of the page that is never shown, nor laid out, nor live.
    paintBox(control) {
        const canvas = document.createElement("canvas");
        canvas.className = "paint-box";
        this.canvas = canvas;
        this.fitCanvas(control.bounds);
        canvas.setAttribute("role", "img");
        canvas.setAttribute("aria-roledescription", "animation");
        canvas.setAttribute("aria-describedby", `${control.name}-description`);
        const description = document.createElement("p");
        description.id = `${control.name}-description`;
        description.hidden = true;
        // One text: the browser would put a space between two.
        this.description = description.appendChild(document.createTextNode(""));
        this.words = control.description;
        this.element.append(description);
        return canvas;
    }

    /// Gives the canvas the paint box's size and shows the module's bytes of that size: the
    /// module moves them at a new size. The view stays valid: the module's memory never grows.
    fitCanvas([, , width, height]) {
        if (this.pixels && this.pixels.width === width && this.pixels.height === height) return;
        this.canvas.width = width;
        this.canvas.height = height;
        this.context = this.canvas.getContext("2d", { alpha: false });
        const bytes = new Uint8ClampedArray(this.orrery.HEAPU8.buffer, this.orrery._orrery_pixels(), width * height * 4);
        this.pixels = new ImageData(bytes, width, height);
    }

    /// The control that has the browser's focus, or -1.
    focused() {
        return this.controls.indexOf(document.activeElement);
    }

    /// Runs `action` in the module while the form is open, then shows what it reports.
    call(action) {
        if (!this.element.isConnected) return undefined;
        const result = action();
        this.show();
        return result;
    }

    key(event, down) {
        const { keys, otherKey, modifiers: bits } = this.tables;
        const key = Object.hasOwn(keys, event.key) ? keys[event.key] : otherKey;
        let modifiers = 0;
        for (const [flag, bit] of Object.entries(bits)) if (event[flag]) modifiers |= bit;
        const used = this.call(() => {
            // The module learns where the browser's focus is before the key reaches it.
            this.orrery._orrery_focus(this.focused());
            return this.orrery._orrery_key(down, key, modifiers, event.repeat);
        });
        // A focused button's own Space and Enter would click it a second time.
        const ownKey = (event.key === " " || event.key === "Enter") && this.focused() >= 0;
        if (used || ownKey) event.preventDefault();
    }

    wake() {
        this.wait = null;
        this.call(() => this.orrery._orrery_wake());
    }

    /// Shows what the module reports changed since the last report.
    show() {
        const orrery = this.orrery;
        const { report: slot, unchanged } = this.tables;
        const at = orrery._orrery_report() >> 2;
        const report = (name) => orrery.HEAP32[at + slot[name]];
        for (let index = 0, changed = report("changed"); changed !== 0; ++index, changed >>>= 1) {
            if (changed & 1) this.showControl(index);
        }
        // After the visibility: a control is focused once shown, and one that has hidden itself
        // no longer holds the browser's focus.
        const focus = report("focus");
        if (focus >= 0) this.controls[focus].focus({ preventScroll: true });
        else if (focus !== unchanged && this.focused() >= 0) document.activeElement.blur();
        const wake = report("wake");
        if (wake !== unchanged) {
            clearTimeout(this.wait);
            this.wait = wake < 0 ? null : setTimeout(() => this.wake(), wake);
        }
        if (report("described")) this.description.data = this.words[0] + report("day") + this.words[1];
        // The browser shows a new picture once a frame of the display: what the ticks drew by
        // then is put then, once.
        if (report("drawn") && !this.drawing) this.drawing = requestAnimationFrame(() => this.draw());
        if (report("closed")) this.close(report("ended") !== 0);
    }

    /// Puts on the canvas the tiles that drawing changed, their bytes brought up to date.
    draw() {
        this.drawing = 0;
        const at = this.orrery._orrery_tiles() >> 2;
        const tiles = this.orrery.HEAP32;
        for (let tile = at + 1, end = tile + 4 * tiles[at]; tile < end; tile += 4) {
            this.context.putImageData(this.pixels, 0, 0, tiles[tile], tiles[tile + 1], tiles[tile + 2], tiles[tile + 3]);
        }
    }

    showControl(index) {
        const element = this.controls[index];
        const at = this.orrery._orrery_bounds(index) >> 2;
        const bounds = this.orrery.HEAP32.subarray(at, at + 4);
        if (moved(this.bounds[index], bounds)) {
            place(element, bounds);
            if (element.tagName === "SPAN") element.style.lineHeight = element.style.height;
            if (element.tagName === "CANVAS") this.fitCanvas(bounds);
        }
        const caption = this.orrery.UTF8ToString(this.orrery._orrery_caption(index));
        // A text changed in place costs the browser less than a new one: the day label changes on
        // every tick. An empty label keeps the size of one space.
        if (element.tagName === "SPAN") {
            element.firstChild.data = caption === "" ? " " : caption;
        } else if (element.tagName === "BUTTON") {
            element.lastChild.firstChild.data = caption;
            element.classList.toggle("down", this.orrery._orrery_down(index) !== 0);
        }
        element.hidden = !this.orrery._orrery_visible(index);
    }

    /// The form closed: it stops its timer and goes. A page cannot close the tab that the user
    /// opened: where that `ended` the program, the page says so.
    close(ended) {
        clearTimeout(this.wait);
        this.wait = null;
        cancelAnimationFrame(this.drawing);
        this.element.remove();
        if (!ended) return;
        const notice = document.createElement("p");
        notice.className = "ended";
        notice.id = "ended";
        notice.textContent = "Orrery has ended. Reload the page to start it again.";
        document.body.append(notice);
    }
}

/// The page, once the module and the font are loaded; the browser test and the speed script
/// find it here.
/* exported Form1 */
var Form1 = null;

// The form is shown once its font is there, as the desktop's window is made with its font; a
// font that cannot be loaded gives way to the browser's sans-serif, with one line on the console.
const fontLoaded = document.fonts.load('11px "Liberation Sans"').then(
    (faces) => faces.length > 0,
    () => false,
);
Promise.all([createOrrery(), fontLoaded]).then(([orrery, loaded]) => {
    if (!loaded) {
        console.warn("orrery: the font Liberation Sans did not load; the window's text uses sans-serif instead");
    }
    // The interval label's decimal separator is the one of the browser's language, as the
    // desktop's is the one of the user's locale.
    const separator = new Intl.NumberFormat().formatToParts(0.5).find((part) => part.type === "decimal").value;
    const size = orrery.lengthBytesUTF8(separator) + 1;
    const text = orrery._malloc(size);
    orrery.stringToUTF8(separator, text, size);
    const layout = JSON.parse(orrery.UTF8ToString(orrery._orrery_start(text)));
    orrery._free(text);
    Form1 = new Page(orrery, layout);
});
