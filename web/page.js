"use strict";
// The page's view of Form1. The form runs in WebAssembly, the desktop's own code; this script
// makes an element for each of its controls, hands the module the elements' events, and shows
// what the module reports back: texts, the focus, the timer's wake-up, the paint box's tiles.

/// The pictures of the bit buttons' kinds, drawn 12 pixels square.
const kPictures = {
    bkAbort: '<circle cx="6" cy="6" r="5.5" fill="#c00"/><path d="M3.5 3.5l5 5M8.5 3.5l-5 5" stroke="#fff" stroke-width="1.6"/>',
    bkIgnore: '<path d="M1 2l4 4-4 4zM5 2l4 4-4 4z" fill="#000"/><path d="M10 2v8" stroke="#000" stroke-width="1.5"/>',
    bkClose: '<path d="M2 2l8 8M10 2l-8 8" stroke="#000" stroke-width="2"/>',
};
/// The keys of the form's keyboard in the module's order; any other key comes after them.
const kKeys = ["Tab", "Enter", " ", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Escape"];
/// The report's code for what did not change.
const kUnchanged = -2;

/// Places `element` at `bounds`, [left, top, width, height]; a label's width follows its text.
function place(element, [left, top, width, height], withWidth = true) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, height: `${height}px` });
    if (withWidth) element.style.width = `${width}px`;
}

class Page {
    constructor(orrery, layout) {
        this.orrery = orrery;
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
            font: `${form.font.height}px "${form.font.family}", sans-serif`,
            color: form.font.color,
        });
        this.controls = layout.controls.map((control, index) => this.make(control, index));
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
            place(element, control.bounds, false);
            element.style.lineHeight = element.style.height;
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
                element.insertAdjacentHTML("beforeend", `<svg width="12" height="12" aria-hidden="true">${kPictures[control.picture]}</svg>`);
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
        const [, , width, height] = control.bounds;
        const canvas = document.createElement("canvas");
        canvas.className = "paint-box";
        canvas.width = width;
        canvas.height = height;
        place(canvas, control.bounds);
        canvas.setAttribute("role", "img");
        canvas.setAttribute("aria-roledescription", "animation");
        canvas.setAttribute("aria-describedby", `${control.name}-description`);
        this.context = canvas.getContext("2d", { alpha: false });
        // The view stays valid: the module's memory never grows.
        const bytes = new Uint8ClampedArray(this.orrery.HEAPU8.buffer, this.orrery._orrery_pixels(), width * height * 4);
        this.pixels = new ImageData(bytes, width, height);
        const description = document.createElement("p");
        description.id = `${control.name}-description`;
        description.hidden = true;
        // One text: the browser would put a space between two.
        this.description = description.appendChild(document.createTextNode(""));
        this.words = control.description;
        this.element.append(description);
        return canvas;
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
        const key = kKeys.indexOf(event.key);
        const modifiers = event.shiftKey | (event.ctrlKey << 1) | (event.altKey << 2) | (event.metaKey << 3);
        const used = this.call(() => {
            // The module learns where the browser's focus is before the key reaches it.
            this.orrery._orrery_focus(this.focused());
            return this.orrery._orrery_key(down, key < 0 ? kKeys.length : key, modifiers, event.repeat);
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
        const at = orrery._orrery_report() >> 2;
        const report = orrery.HEAP32;
        for (let index = 0, changed = report[at]; changed !== 0; ++index, changed >>>= 1) {
            if (changed & 1) this.showControl(index);
        }
        // After the visibility: a control is focused once shown, and one that has hidden itself
        // no longer holds the browser's focus.
        const focus = report[at + 1];
        if (focus >= 0) this.controls[focus].focus({ preventScroll: true });
        else if (focus !== kUnchanged && this.focused() >= 0) document.activeElement.blur();
        const wake = report[at + 2];
        if (wake !== kUnchanged) {
            clearTimeout(this.wait);
            this.wait = wake < 0 ? null : setTimeout(() => this.wake(), wake);
        }
        if (report[at + 4]) this.description.data = this.words[0] + report[at + 5] + this.words[1];
        // The browser shows a new picture once a frame of the display: what the ticks drew by
        // then is put then, once.
        if (report[at + 6] && !this.drawing) this.drawing = requestAnimationFrame(() => this.draw());
        if (report[at + 3]) this.close();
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

    /// A page cannot close the tab that the user opened: the form stops its timer and goes, and
    /// the page says that the program has ended.
    close() {
        clearTimeout(this.wait);
        this.wait = null;
        cancelAnimationFrame(this.drawing);
        this.element.remove();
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
