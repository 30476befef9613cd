"use strict";
// The web counterpart of the desktop's form library: a form at its stored layout (labels,
// buttons with pictures, a paint box), a timer with the desktop's schedule, and the desktop's
// keyboard: TabOrder with wrapping, the arrows, Enter, Space on release.

/// Runs an event handler; an error in it is reported and the page goes on, as the desktop's
/// application reports it and goes on.
function RaiseEvent(handler, sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (error) {
        console.error(`orrery: ${error}`);
    }
}

/// Raises OnTimer every Interval milliseconds while Enabled and Interval is not 0. Every change
/// of either starts a full interval; ticks missed while the page was busy are dropped, not made
/// up.
class TTimer {
    // The browser's timers take at most 2^31 - 1 milliseconds and fire at once beyond that, so a
    // longer interval runs as a chain of shorter waits toward its deadline.
    static kLongestWait = 2147483647;

    constructor() {
        this.enabled = true;
        this.interval = 1000;
        this.deadline = 0;
        this.wait = null;
        this.OnTimer = null;
        this.restart();
    }

    get Enabled() {
        return this.enabled;
    }
    SetEnabled(enabled) {
        this.enabled = enabled;
        this.restart();
    }
    get Interval() {
        return this.interval;
    }
    /// Any 32-bit number of milliseconds; 0 stops the ticks.
    SetInterval(milliseconds) {
        this.interval = milliseconds >>> 0;
        this.restart();
    }
    /// Milliseconds until the next tick, or null when none is due (disabled or interval 0).
    TimeToNextTick() {
        if (this.wait === null) return null;
        return Math.max(0, Math.ceil(this.deadline - performance.now()));
    }

    restart() {
        clearTimeout(this.wait);
        this.wait = null;
        if (!this.enabled || this.interval === 0) return;
        const now = performance.now();
        this.deadline = now + this.interval;
        this.arm(now);
    }
    arm(now) {
        const left = Math.min(Math.max(Math.ceil(this.deadline - now), 0), TTimer.kLongestWait);
        this.wait = setTimeout(() => this.expired(), left);
    }
    expired() {
        const now = performance.now();
        if (now < this.deadline) {
            this.arm(now); // one part of a long interval has run out
            return;
        }
        // The next tick is the first one of the schedule still ahead: the rate stays at one tick
        // per interval, and what fell due while the page was busy comes as no burst afterwards.
        const period = this.interval;
        this.deadline += period * (Math.floor((now - this.deadline) / period) + 1);
        this.arm(now);
        RaiseEvent(this.OnTimer, this);
    }
}

/// A control of a form, placed at its stored bounds [left, top, width, height].
class TControl {
    constructor(owner, element, name, bounds) {
        this.owner = owner;
        this.element = element;
        element.id = name;
        const [left, top, width, height] = bounds;
        Object.assign(element.style, { left: `${left}px`, top: `${top}px` });
        if (width !== undefined) {
            Object.assign(element.style, { width: `${width}px`, height: `${height}px` });
        }
        owner.element.append(element);
    }

    get Visible() {
        return !this.element.hidden;
    }
    /// Hiding the focused control leaves the focus with no control, as on the desktop.
    SetVisible(visible) {
        this.element.hidden = !visible;
        if (!visible && document.activeElement === this.element) this.element.blur();
    }
}

/// A text with an opaque background in its own colour, sized to its text; an empty one keeps
/// the size of one space.
class TLabel extends TControl {
    constructor(owner, name, bounds) {
        // The width follows the text; the stored height is the text's at 96 pixels per inch.
        super(owner, document.createElement("span"), name, bounds.slice(0, 2));
        this.element.className = "label";
        const height = `${bounds[3]}px`;
        Object.assign(this.element.style, { height, lineHeight: height });
        this.caption = "";
        this.SetCaption("");
    }
    Caption() {
        return this.caption;
    }
    SetCaption(caption) {
        this.caption = caption;
        this.element.textContent = caption === "" ? " " : caption;
    }
    SetColor(color) {
        this.element.style.background = color;
    }
}

/// A push button: OnClick comes from the mouse, from Space (on release, the browser's own) and
/// from Enter (by the form's keyboard handler) while it has the focus.
class TButton extends TControl {
    constructor(owner, name, bounds) {
        super(owner, document.createElement("button"), name, bounds);
        this.element.type = "button";
        this.element.className = "button";
        this.caption = document.createElement("span");
        this.element.append(this.caption);
        this.element.addEventListener("click", () => this.Click());
        this.OnClick = null;
    }
    SetCaption(caption) {
        this.caption.textContent = caption;
    }
    Click() {
        RaiseEvent(this.OnClick, this);
    }
}

/// The pictures of the bit buttons' kinds, drawn 12 pixels square.
const kBitBtnPictures = {
    bkAbort: '<circle cx="6" cy="6" r="5.5" fill="#c00"/><path d="M3.5 3.5l5 5M8.5 3.5l-5 5" stroke="#fff" stroke-width="1.6"/>',
    bkIgnore: '<path d="M1 2l4 4-4 4zM5 2l4 4-4 4z" fill="#000"/><path d="M10 2v8" stroke="#000" stroke-width="1.5"/>',
    bkClose: '<path d="M2 2l8 8M10 2l-8 8" stroke="#000" stroke-width="2"/>',
};

/// A button with the standard picture of its kind; a close-kind button also closes its form.
class TBitBtn extends TButton {
    constructor(owner, name, bounds) {
        super(owner, name, bounds);
        this.kind = "bkCustom";
    }
    SetKind(kind) {
        this.kind = kind;
        this.element.querySelector("svg")?.remove();
        if (!(kind in kBitBtnPictures)) return;
        const picture = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        picture.setAttribute("width", "12");
        picture.setAttribute("height", "12");
        picture.setAttribute("aria-hidden", "true");
        picture.innerHTML = kBitBtnPictures[kind];
        this.element.prepend(picture);
    }
    Click() {
        super.Click();
        if (this.kind === "bkClose") this.owner.Close();
    }
}

/// A drawing area that shows the RGBA bytes of a surface in WebAssembly memory, 1:1.
class TPaintBox extends TControl {
    constructor(owner, name, bounds) {
        super(owner, document.createElement("canvas"), name, bounds);
        this.element.className = "paint-box";
        this.element.width = bounds[2];
        this.element.height = bounds[3];
        this.context = this.element.getContext("2d", { alpha: false });
        this.context.imageSmoothingEnabled = false;
        this.pixels = null;
        this.OnPaint = null;
    }
    Width() {
        return this.element.width;
    }
    Height() {
        return this.element.height;
    }
    /// Where the surface's bytes live: `memory` (the module's heap) from byte `offset` on. The
    /// view stays valid: the module's memory never grows.
    SetPixels(memory, offset) {
        const bytes = new Uint8ClampedArray(memory.buffer, offset, this.Width() * this.Height() * 4);
        this.pixels = new ImageData(bytes, this.Width(), this.Height());
    }
    /// Puts the surface on the screen in one piece.
    Show() {
        this.context.putImageData(this.pixels, 0, 0);
    }
    Repaint() {
        RaiseEvent(this.OnPaint, this);
    }
}

/// A window made from a stored layout. The browser's tab is its frame, so the stored outer
/// size is the form's whole area; the browser's device pixel ratio scales it as the desktop
/// scales a layout for a denser screen.
class TForm {
    constructor(bounds, color, font) {
        this.element = document.createElement("div");
        this.element.className = "form";
        Object.assign(this.element.style, {
            width: `${bounds[2]}px`,
            height: `${bounds[3]}px`,
            background: color,
            font: `${Math.abs(font.height)}px "${TForm.standInFor(font.name)}", sans-serif`,
            color: font.color,
        });
        this.tabOrder = [];
        this.timers = [];
        this.OnActivate = null;
        this.OnClose = null;

        // Labels and the paint box take no focus: a click on them leaves it where it was.
        this.element.addEventListener("mousedown", (event) => {
            if (!event.target.closest("button")) event.preventDefault();
        });
        document.addEventListener("keydown", (event) => this.keyDown(event));
        window.addEventListener("focus", () => RaiseEvent(this.OnActivate, this));
    }

    // The free font that stands in for the layout's: MS Sans Serif was a bitmap font of its
    // platform; Liberation Sans has Arial's metrics and the page ships it.
    static standInFor(name) {
        return name === "MS Sans Serif" ? "Liberation Sans" : name;
    }

    SetCaption(caption) {
        document.title = caption;
    }
    /// The order in which Tab and the arrow keys move the focus (TabOrder 0, 1, ...).
    SetTabOrder(controls) {
        this.tabOrder = controls;
    }
    AddTimer() {
        const timer = new TTimer();
        this.timers.push(timer);
        return timer;
    }

    /// Shows the form: the focus on TabOrder 0, activation, the paint boxes' first painting.
    Show(paintBoxes) {
        document.body.append(this.element);
        this.tabOrder[0]?.element.focus({ preventScroll: true });
        RaiseEvent(this.OnActivate, this);
        for (const box of paintBoxes) box.Repaint();
    }

    /// A page cannot close the tab that the user opened: the form stops its timers and goes,
    /// and the page says that the program has ended.
    Close() {
        if (!this.element.isConnected) return;
        for (const timer of this.timers) timer.SetEnabled(false);
        this.element.remove();
        const notice = document.createElement("p");
        notice.className = "ended";
        notice.id = "ended";
        notice.textContent = "Orrery has ended. Reload the page to start it again.";
        document.body.append(notice);
    }

    /// Moves the focus to the next (or previous) visible control in TabOrder, wrapping around;
    /// from no focused control, to the first (or last) one.
    SelectNext(goForward) {
        const count = this.tabOrder.length;
        let index = this.tabOrder.findIndex((control) => control.element === document.activeElement);
        if (index < 0) index = goForward ? -1 : count;
        for (let step = 0; step < count; ++step) {
            index = (index + (goForward ? 1 : count - 1)) % count;
            const control = this.tabOrder[index];
            if (control.Visible) {
                control.element.focus({ preventScroll: true });
                return;
            }
        }
    }

    keyDown(event) {
        if (!this.element.isConnected) return;
        const modified = event.ctrlKey || event.altKey || event.metaKey;
        if (event.key === "Tab" && !modified) {
            // Tab stays within the form and wraps around, as in a window of its own.
            event.preventDefault();
            this.SelectNext(!event.shiftKey);
            return;
        }
        const focused = this.tabOrder.find((control) => control.element === document.activeElement);
        if (!focused) return;
        switch (event.key) {
            case "Enter":
                // Enter clicks the focused button at once, each time it comes, and only alone.
                event.preventDefault();
                if (!modified && !event.shiftKey) focused.element.click();
                break;
            case "ArrowRight":
            case "ArrowDown":
                event.preventDefault();
                this.SelectNext(true);
                break;
            case "ArrowLeft":
            case "ArrowUp":
                event.preventDefault();
                this.SelectNext(false);
                break;
        }
    }
}
