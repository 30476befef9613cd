// The page in a real browser: the pixels against the native renderer's, the commands, the
// interval's texts through the 32-bit wrap, and the desktop's keyboard.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";

import { PNG } from "pngjs";

import { renderer, start } from "./browser.mjs";

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.close();
});

// A frame of the native renderer as a PPM stream: width, height and the RGB bytes.
function render(...args) {
    const ppm = execFileSync(renderer, [...args, "-o", "-"], { maxBuffer: 1 << 24 });
    const header = ppm.toString("latin1", 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    assert.ok(header, `${renderer} ${args.join(" ")} wrote no PPM image`);
    return { width: Number(header[1]), height: Number(header[2]), rgb: ppm.subarray(header[0].length) };
}

// What the screen shows of the paint box, as device pixels.
async function shownPixels(page) {
    return PNG.sync.read(await page.locator("#P1").screenshot());
}

// Every device pixel of `shot` against the frame's pixel under it, each frame pixel `scale`
// device pixels on a side; the first few differences are listed.
function assertSamePixels(shot, frame, scale, what) {
    assert.equal(shot.width, frame.width * scale, `${what}: width`);
    assert.equal(shot.height, frame.height * scale, `${what}: height`);
    const wrong = [];
    let count = 0;
    for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
            const s = (y * shot.width + x) * 4;
            const f = (Math.floor(y / scale) * frame.width + Math.floor(x / scale)) * 3;
            const got = shot.data.subarray(s, s + 3);
            const want = frame.rgb.subarray(f, f + 3);
            if (got[0] !== want[0] || got[1] !== want[1] || got[2] !== want[2]) {
                if (++count <= 5) wrong.push(`(${x}, ${y}) shows ${[...got]}, wants ${[...want]}`);
            }
        }
    }
    assert.equal(count, 0, `${what}: ${count} pixels differ, first: ${wrong.join("; ")}`);
}

const label = (page, name) => page.evaluate((n) => Form1[n].Caption(), name);
const running = (page) => page.evaluate(() => Form1.Timer1.Enabled);
// The button on top at the shared spot of "Старт" and "Пауза".
const onSharedSpot = (page) =>
    page.evaluate(() => {
        const box = Form1.BitBtn1.element.getBoundingClientRect();
        const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        return hit.closest("button").id;
    });
// The control that keys go to, "none" when no control of the form has the focus.
const focused = (page) =>
    page.evaluate(() => {
        const control = Form1.tabOrder.find((c) => c.element === document.activeElement);
        return control ? control.element.id : "none";
    });
// A mouse click where the control lies: it lands on whichever control is on top there.
async function click(page, name) {
    const box = await page.locator(`#${name}`).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
async function clickTimes(page, name, times) {
    for (let n = 0; n < times; ++n) await click(page, name);
}

describe("pixels", () => {
    test("the first paint is the initial scene of orrery-render --initial", async () => {
        const page = await browser.open();
        assertSamePixels(await shownPixels(page), render("--initial"), 1, "day 0");
        assert.equal(await label(page, "Label2"), "");
        assert.equal(await label(page, "Label3"), "");
        assert.equal(await onSharedSpot(page), "BitBtn2");
        assert.deepEqual(page.errors, []);
    });

    test("after Старт, ticks and Пауза the paint box is orrery-render --day N for Label2's N", async () => {
        const page = await browser.open();
        await click(page, "BitBtn2");
        await page.waitForFunction(() => Number(Form1.Label2.Caption()) >= 3);
        await click(page, "BitBtn1");
        assert.equal(await running(page), false);
        const day = await label(page, "Label2");
        assertSamePixels(await shownPixels(page), render("--day", day), 1, `day ${day}`);
        assert.equal(await onSharedSpot(page), "BitBtn2");
    });

    test("at a device pixel ratio of 2 every pixel is exactly doubled", async () => {
        const page = await browser.open({ deviceScaleFactor: 2 });
        assertSamePixels(await shownPixels(page), render("--initial"), 2, "day 0 at ratio 2");
        await page.keyboard.press("Tab"); // to "Старт"
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => Form1.Label2.Caption() !== "");
        await page.keyboard.press("Tab"); // to "Пауза"
        await page.keyboard.press("Enter");
        const day = await label(page, "Label2");
        assertSamePixels(await shownPixels(page), render("--day", day), 2, `day ${day} at ratio 2`);
    });
});

describe("the interval", () => {
    test("Быстрее and Медленнее change it by 10 ms modulo 2^32, Label3 in seconds", async () => {
        const page = await browser.open();
        const steps = [
            ["Button1", 1, 90, "0.09"],
            ["Button1", 8, 10, "0.01"],
            ["Button1", 1, 0, "0"],
            ["Button1", 1, 4294967286, "4294967.286"],
            ["Button2", 1, 0, "0"],
            ["Button2", 12, 120, "0.12"],
        ];
        for (const [button, times, interval, text] of steps) {
            await clickTimes(page, button, times);
            assert.equal(await page.evaluate(() => Form1.Timer1.Interval), interval);
            assert.equal(await label(page, "Label3"), text, `at ${interval} ms`);
        }
    });

    test("the separator is the browser language's", async () => {
        const page = await browser.open({ locale: "ru-RU" });
        await click(page, "Button1");
        assert.equal(await label(page, "Label3"), "0,09");
        await clickTimes(page, "Button1", 10);
        assert.equal(await label(page, "Label3"), "4294967,286");
    });

    test("at 0 no tick comes while running; at 4294967286 the next tick is that far", async () => {
        const page = await browser.open();
        await clickTimes(page, "Button1", 10);
        await click(page, "BitBtn2");
        assert.equal(await running(page), true);
        assert.equal(await page.evaluate(() => Form1.Timer1.TimeToNextTick()), null);
        await click(page, "Button1");
        const wait = await page.evaluate(() => Form1.Timer1.TimeToNextTick());
        assert.ok(wait > 4294967286 - 60000, `the next tick comes in ${wait} ms`);
        // A browser timer asked for more than 2^31 - 1 ms would fire at once.
        await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
        assert.equal(await label(page, "Label2"), "");
        // Back at 10 ms the ticks come again.
        await clickTimes(page, "Button2", 2);
        await page.waitForFunction(() => Form1.Label2.Caption() !== "");
    });
});

// The desktop's keyboard table: each case from start-up, a mouse click on a control or a key
// pressed and released, then which control has the focus.
const kKeyCases = [
    ["Space after clicking Старт does nothing", [["click", "BitBtn2", "none"], ["Space", "none"]], true, ""],
    [
        "Tab after clicking Старт reaches Пауза and Space pauses",
        [["click", "BitBtn2", "none"], ["Tab", "BitBtn1"], ["Space", "BitBtn1"]],
        false,
        "",
    ],
    ["Tab then Enter at start-up clicks Старт", [["Tab", "BitBtn2"], ["Enter", "none"]], true, ""],
    ["Space at start-up clicks Пауза under Старт", [["Space", "BitBtn1"]], false, ""],
    [
        "Enter clicks Быстрее each time",
        [["Shift+Tab", "Button2"], ["Shift+Tab", "Button1"], ["Enter", "Button1"], ["NumpadEnter", "Button1"], ["Enter", "Button1"]],
        false,
        "0.07",
    ],
    [
        "the arrows move in TabOrder and wrap",
        [["ArrowLeft", "Button2"], ["ArrowRight", "BitBtn1"], ["ArrowDown", "BitBtn2"], ["ArrowRight", "BitBtn3"], ["ArrowUp", "BitBtn2"], ["ArrowUp", "BitBtn1"]],
        false,
        "",
    ],
    [
        "Tab skips the hidden Старт and wraps",
        [["click", "BitBtn2", "none"], ["Shift+Tab", "Button2"], ["Tab", "BitBtn1"], ["Tab", "BitBtn3"], ["Shift+Tab", "BitBtn1"], ["Shift+Tab", "Button2"]],
        true,
        "",
    ],
    [
        "no key but Tab acts without a focused control",
        [["click", "BitBtn2", "none"], ["ArrowRight", "none"], ["ArrowDown", "none"], ["ArrowLeft", "none"], ["ArrowUp", "none"], ["Enter", "none"], ["NumpadEnter", "none"], ["Space", "none"], ["Escape", "none"]],
        true,
        "",
    ],
    ["Escape does nothing", [["Escape", "BitBtn1"], ["Tab", "BitBtn2"], ["Escape", "BitBtn2"]], false, ""],
    [
        "a click gives the focus",
        [["click", "Button2", "Button2"], ["click", "Button1", "Button1"], ["Space", "Button1"]],
        false,
        "0.09",
    ],
    [
        "labels and the paint box take no focus",
        [["click", "P1", "BitBtn1"], ["Tab", "BitBtn2"], ["click", "Label1", "BitBtn2"], ["Space", "none"], ["click", "P1", "none"]],
        true,
        "",
    ],
    ["Пауза keeps the focus under Старт", [["click", "BitBtn2", "none"], ["click", "BitBtn1", "BitBtn1"], ["Space", "BitBtn1"]], false, ""],
    ["Enter on Выход ends the program", [["Tab", "BitBtn2"], ["Tab", "BitBtn3"], ["Enter", "any"]], false, "", false],
    ["a click on Выход while running ends the program", [["click", "BitBtn2", "none"], ["click", "BitBtn3", "any"]], false, "", false],
];

describe("the keyboard and the mouse as on the desktop", () => {
    for (const [name, steps, wantRunning, label3, open = true] of kKeyCases) {
        test(name, async () => {
            const page = await browser.open();
            assert.equal(await focused(page), "BitBtn1", "at start-up the focus is on TabOrder 0");
            for (const [n, [what, ...rest]] of steps.entries()) {
                if (what === "click") await click(page, rest[0]);
                else await page.keyboard.press(what);
                const want = rest.at(-1);
                if (want !== "any") {
                    assert.equal(await focused(page), want, `after step ${n + 1}, ${what} ${rest.slice(0, -1).join(" ")}`);
                }
            }
            assert.equal(await page.evaluate(() => Form1.element.isConnected), open, "the form is open");
            assert.equal(await running(page), wantRunning);
            if (open) assert.equal(await onSharedSpot(page), wantRunning ? "BitBtn1" : "BitBtn2");
            else assert.equal(await page.locator("#ended").isVisible(), true);
            assert.equal(await label(page, "Label3"), label3);
            assert.deepEqual(page.errors, []);
        });
    }

    test("Space clicks on its release, not on its press", async () => {
        const page = await browser.open();
        await click(page, "Button1");
        await page.keyboard.down("Space");
        assert.equal(await label(page, "Label3"), "0.09");
        await page.keyboard.up("Space");
        assert.equal(await label(page, "Label3"), "0.08");
    });
});
