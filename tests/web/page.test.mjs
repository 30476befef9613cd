// The page in a real browser, where it adds to the form's behaviour, which the form's own tests
// hold: its pixels against the native renderer's, tile by tile as the ticks draw them, at device
// pixel ratios 1 and 2; the browser's keys, clicks, timer and language reaching the module; the
// end of the program in a page; and what the browser's accessibility tree makes of it.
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

// What a label shows; an empty one holds a space to keep its size.
const label = (page, name) => page.evaluate((n) => document.getElementById(n).textContent.trim(), name);
const running = (page) => page.evaluate(() => document.getElementById("BitBtn2").hidden);
const focused = (page) => page.evaluate(() => document.activeElement.id || "none");
// The button on top at the shared spot of "Старт" and "Пауза".
const onSharedSpot = (page) =>
    page.evaluate(() => {
        const box = document.getElementById("BitBtn1").getBoundingClientRect();
        return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2).closest("button").id;
    });
// A mouse click where the control lies: it lands on whichever control is on top there.
async function click(page, name, times = 1) {
    const box = await page.locator(`#${name}`).boundingBox();
    for (let n = 0; n < times; ++n) await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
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

    test("after Старт, ticks and Пауза the changed tiles add up to orrery-render --day N", async () => {
        const page = await browser.open();
        await click(page, "BitBtn2");
        assert.equal(await onSharedSpot(page), "BitBtn1");
        await page.waitForFunction(() => Number(document.getElementById("Label2").textContent) >= 30);
        await click(page, "BitBtn1");
        assert.equal(await running(page), false);
        const day = await label(page, "Label2");
        assertSamePixels(await shownPixels(page), render("--day", day), 1, `day ${day}`);
        assert.equal(await onSharedSpot(page), "BitBtn2");
        assert.deepEqual(page.errors, []);
    });

    test("at a device pixel ratio of 2 every pixel is exactly doubled", async () => {
        const page = await browser.open({ deviceScaleFactor: 2 });
        assertSamePixels(await shownPixels(page), render("--initial"), 2, "day 0 at ratio 2");
        await page.keyboard.press("Tab"); // to "Старт"
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => document.getElementById("Label2").textContent.trim() !== "");
        await page.keyboard.press("Tab"); // to "Пауза"
        await page.keyboard.press("Enter");
        const day = await label(page, "Label2");
        assertSamePixels(await shownPixels(page), render("--day", day), 2, `day ${day} at ratio 2`);
    });
});

describe("the form's layout", () => {
    test("a label takes the size of its text as the module measures it, the day label's at every tick", async () => {
        const page = await browser.open();
        // The element's box against the width of its text as the browser lays it out.
        const sizes = (name) =>
            page.evaluate((n) => {
                const element = document.getElementById(n);
                const range = document.createRange();
                range.selectNodeContents(element);
                const box = element.getBoundingClientRect();
                return { width: box.width, height: box.height, text: range.getBoundingClientRect().width };
            }, name);
        const label1 = await sizes("Label1");
        assert.equal(label1.height, 13, "whole pixels above and below the baseline");
        assert.equal(label1.width, Math.ceil(label1.text), `Label1: ${JSON.stringify(label1)}`);
        await click(page, "BitBtn2");
        await page.waitForFunction(() => Number(document.getElementById("Label2").textContent) >= 10);
        await click(page, "BitBtn1");
        const label2 = await sizes("Label2");
        assert.equal(label2.width, Math.ceil(label2.text), "two digits or more");
    });
});

describe("the browser's input reaching the form", () => {
    test("Label3's separator is the browser language's, whole, through the wrap", async () => {
        // Arabic's separator in Egypt, U+066B, is two bytes in the module's UTF-8.
        for (const [locale, separator] of [["ru-RU", ","], ["ar-EG", "\u066B"]]) {
            const page = await browser.open({ locale });
            await click(page, "Button1");
            assert.equal(await label(page, "Label3"), `0${separator}09`, locale);
            await click(page, "Button1", 10);
            assert.equal(await label(page, "Label3"), `4294967${separator}286`, locale);
        }
    });

    test("at 0 no tick comes while running, nor at 4294967286, past a browser timer's reach", async () => {
        const page = await browser.open();
        await click(page, "Button1", 10);
        await click(page, "BitBtn2");
        assert.equal(await running(page), true);
        await page.waitForTimeout(150);
        assert.equal(await label(page, "Label2"), "");
        // A browser timer asked for more than 2^31 - 1 ms would fire at once, and again, and again.
        await page.evaluate(() => {
            const wake = Form1.wake.bind(Form1);
            window.wakes = 0;
            Form1.wake = () => {
                ++window.wakes;
                wake();
            };
        });
        await click(page, "Button1");
        await page.waitForTimeout(150);
        assert.equal(await label(page, "Label2"), "");
        assert.equal(await page.evaluate(() => window.wakes), 0, "the page waits, without waking");
        await click(page, "Button2", 2); // 10 ms: the ticks come again
        await page.waitForFunction(() => document.getElementById("Label2").textContent.trim() !== "");
    });

    test("Space clicks on its release, the button held down meanwhile", async () => {
        const page = await browser.open();
        await click(page, "Button1");
        assert.equal(await focused(page), "Button1", "a click gives the focus");
        await page.keyboard.down("Space");
        assert.equal(await label(page, "Label3"), "0.09");
        assert.equal(await page.evaluate(() => document.getElementById("Button1").classList.contains("down")), true);
        await page.keyboard.up("Space");
        assert.equal(await label(page, "Label3"), "0.08");
        await page.keyboard.press("Enter");
        assert.equal(await label(page, "Label3"), "0.07", "once a key, not again by the browser");
    });

    test("labels and the paint box take no focus; a hidden Старт leaves none, and Tab goes on", async () => {
        const page = await browser.open();
        assert.equal(await focused(page), "BitBtn1", "at start-up the focus is on TabOrder 0");
        for (const name of ["P1", "Label1"]) {
            await click(page, name);
            assert.equal(await focused(page), "BitBtn1", `after a click on ${name}`);
        }
        await click(page, "BitBtn2");
        assert.equal(await focused(page), "none");
        await page.keyboard.press("Space");
        assert.equal(await running(page), true, "Space reaches no button");
        await page.keyboard.press("Shift+Tab");
        assert.equal(await focused(page), "Button2");
        await page.keyboard.press("ArrowRight");
        assert.equal(await focused(page), "BitBtn1", "the hidden Старт skipped");
    });

    test("Enter on Выход ends the program: the form goes and the page says so", async () => {
        const page = await browser.open();
        await click(page, "BitBtn2");
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "BitBtn3");
        await page.keyboard.press("Enter");
        assert.equal(await page.locator("#ended").isVisible(), true);
        assert.equal(await page.evaluate(() => Form1.element.isConnected), false);
        assert.equal(await page.evaluate(() => Form1.wait), null, "no wake-up kept after the end");
        assert.deepEqual(page.errors, []);
    });
});

// The page's accessibility tree as chromium builds it for assistive technologies.
async function accessibilityTree(page) {
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send("Accessibility.getFullAXTree");
    return nodes
        .filter((node) => !node.ignored)
        .map((node) => ({
            role: node.role?.value,
            name: node.name?.value ?? "",
            description: node.description?.value ?? "",
            // A relation's value is the ids of the nodes it names.
            properties: Object.fromEntries(
                (node.properties ?? []).map((p) => [p.name, p.value.value ?? p.value.relatedNodes?.map((n) => n.idref).join(" ")]),
            ),
            node: node.backendDOMNodeId,
        }));
}
const ofElement = async (page, tree, id) => {
    const session = await page.context().newCDPSession(page);
    const { root } = await session.send("DOM.getDocument");
    const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
    const { node } = await session.send("DOM.describeNode", { nodeId });
    return tree.find((entry) => entry.node === node.backendNodeId);
};

describe("accessibility", () => {
    test("the paint box, the labels and the buttons are named as in the window, and no tick is announced", async () => {
        const page = await browser.open();
        const bodies = await page.evaluate(() => document.getElementById("P1-description").textContent.slice("Day 0".length));
        assert.match(bodies, /^: the Sun, the planets Mercury, .* and Pluto with 61 moons, and an asteroid belt of 308 bodies\.$/);
        let tree = await accessibilityTree(page);
        const box = await ofElement(page, tree, "P1");
        assert.deepEqual([box.role, box.name, box.description], ["image", "Solar system", `Day 0${bodies}`]);
        assert.equal(box.properties.roledescription, "animation");
        const day = await ofElement(page, tree, "Label2");
        assert.equal(day.name, "Прошло дней со старта:", "the day label is named by its caption");
        assert.equal(day.properties.labelledby, "Label1");
        assert.equal((await ofElement(page, tree, "Label3")).name, "tick interval, seconds");
        const buttons = tree.filter((entry) => entry.role === "button").map((entry) => entry.name);
        assert.deepEqual(buttons, ["Пауза", "Старт", "Выход", "Быстрее", "Медленнее"]);
        const form = tree.find((entry) => entry.name === "Form1" && entry.role === "group");
        assert.equal(form?.description, "Orrery, an animated model of the solar system");

        await click(page, "BitBtn2");
        await page.waitForFunction(() => Number(document.getElementById("Label2").textContent) >= 3);
        await click(page, "BitBtn1");
        const shown = await label(page, "Label2");
        tree = await accessibilityTree(page);
        assert.equal((await ofElement(page, tree, "P1")).description, `Day ${shown}${bodies}`, "read anew when asked");
        const said = tree.filter((entry) => ["polite", "assertive"].includes(entry.properties.live));
        assert.deepEqual(said, [], "no live region: nothing is announced on a tick");
        assert.equal(tree.filter((entry) => entry.description.startsWith("Day ")).length, 1, "the description is read once, not also as text");
    });
});
