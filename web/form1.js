"use strict";
// Form1, the main window, in the page: the desktop's controls at their stored layout and its
// handlers, with the scene drawn in WebAssembly by the desktop's own frame functions.

class TForm1 extends TForm {
    /// The window from its stored layout, which the module reads from the desktop's source.
    constructor(orrery) {
        const layout = JSON.parse(orrery.UTF8ToString(orrery._orrery_layout()));
        const form = layout.Form1;
        super(form.bounds, form.color, form.font);
        this.orrery = orrery;
        this.SetCaption(form.caption);
        this.OnActivate = () => this.FormActivate();

        this.P1 = new TPaintBox(this, "P1", layout.P1.bounds);
        this.P1.SetPixels(orrery.HEAPU8, orrery._orrery_pixels());
        this.P1.OnPaint = () => this.P1Paint();

        for (const name of ["Label1", "Label2", "Label3"]) {
            this[name] = new TLabel(this, name, layout[name].bounds);
            this[name].SetCaption(layout[name].caption);
            this[name].SetColor(layout[name].color);
        }

        // "Старт" is made after "Пауза" on the same spot, so it lies on top of it.
        const kinds = { BitBtn1: "bkAbort", BitBtn2: "bkIgnore", BitBtn3: "bkClose" };
        for (const [name, kind] of Object.entries(kinds)) {
            this[name] = new TBitBtn(this, name, layout[name].bounds);
            this[name].SetCaption(layout[name].caption);
            this[name].SetKind(kind);
            this[name].OnClick = () => this[`${name}Click`]();
        }
        for (const name of ["Button1", "Button2"]) {
            this[name] = new TButton(this, name, layout[name].bounds);
            this[name].SetCaption(layout[name].caption);
            this[name].OnClick = () => this[`${name}Click`]();
        }
        this.SetTabOrder([this.BitBtn1, this.BitBtn2, this.BitBtn3, this.Button1, this.Button2]);

        this.Timer1 = this.AddTimer();
        this.Timer1.SetEnabled(false);
        this.Timer1.SetInterval(layout.Timer1.interval);
        this.Timer1.OnTimer = () => this.Timer1Timer();

        // The interval label's decimal separator is the one of the browser's language, as the
        // desktop's is the one of the user's locale.
        const separator = new Intl.NumberFormat()
            .formatToParts(0.5)
            .find((part) => part.type === "decimal").value;
        const size = orrery.lengthBytesUTF8(separator) + 1;
        this.separator = orrery._malloc(size);
        orrery.stringToUTF8(separator, this.separator, size);
    }

    /// "Выход": closes the window, which ends the program.
    BitBtn3Click() {
        this.Close();
    }
    /// "Старт": starts the ticks and uncovers "Пауза".
    BitBtn2Click() {
        this.Timer1.SetEnabled(true);
        this.BitBtn2.SetVisible(false);
    }
    /// "Пауза": stops the ticks and covers itself with "Старт" again.
    BitBtn1Click() {
        this.Timer1.SetEnabled(false);
        this.BitBtn2.SetVisible(true);
    }
    /// A tick: the next day's frame, its number in Label2.
    Timer1Timer() {
        this.Label2.SetCaption(this.orrery.UTF8ToString(this.orrery._orrery_tick()));
        this.P1.Show();
    }
    /// The paint box's painting: the scene of day 0, from which the count starts again.
    P1Paint() {
        this.orrery._orrery_paint();
        this.P1.Show();
    }
    /// "Быстрее": 10 ms less between ticks (modulo 2^32), shown in seconds in Label3.
    Button1Click() {
        this.Timer1.SetInterval(this.Timer1.Interval - 10);
        this.showInterval();
    }
    /// Activation: fills the planets' axis ratios.
    FormActivate() {
        this.orrery._orrery_activate();
    }
    /// "Медленнее": 10 ms more between ticks (modulo 2^32), shown in seconds in Label3.
    Button2Click() {
        this.Timer1.SetInterval(this.Timer1.Interval + 10);
        this.showInterval();
    }

    showInterval() {
        const text = this.orrery._orrery_interval_text(this.Timer1.Interval, this.separator);
        this.Label3.SetCaption(this.orrery.UTF8ToString(text));
    }
}

/// The main window, once the module and the font are loaded.
var Form1 = null;

// The form is shown once its font is there, as the desktop's window is made with its font; a
// font that cannot be loaded gives way to the browser's sans-serif, with one line on the console.
const fontLoaded = document.fonts.load('11px "Liberation Sans"').then(
    (faces) => faces.length > 0,
    () => false,
);
Promise.all([createOrrery(), fontLoaded]).then(
    ([orrery, loaded]) => {
        if (!loaded) {
            console.warn("orrery: the font Liberation Sans did not load; the window's text uses sans-serif instead");
        }
        Form1 = new TForm1(orrery);
        Form1.Show([Form1.P1]);
    },
);
