// The form in viewports of every size: scaled down to fit one smaller than itself, every control
// in view, a tap a click, the page never scrolling sideways, every body of the scene still seen;
// shown 1:1 and pixel-exact in a larger one.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { start } from "./browser.mjs";
import { assertSamePixels, label, render, shownPixels } from "./pixels.mjs";

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.close();
});

// The boxes of the form's shown controls and the page's extent, in CSS pixels of the viewport.
const measured = (page) =>
    page.evaluate(() => ({
        boxes: [...document.querySelectorAll(".form > :not([hidden])")].map((element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { id: element.id, left, top, right, bottom };
        }),
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        transform: document.querySelector(".form").style.transform,
    }));

// Every lit pixel of `frame` is seen in `shot`, a picture of it scaled down: some pixel near
// where it falls is lit too. A nearest-pixel scale drops whole rows, and discs with them.
function assertEveryBodySeen(shot, frame, what) {
    const scale = shot.width / frame.width;
    const lit = (data, at) => Math.max(data[at], data[at + 1], data[at + 2]) > 8;
    let lost = 0;
    const first = [];
    for (let y = 0; y < frame.height; ++y) {
        for (let x = 0; x < frame.width; ++x) {
            if (!lit(frame.rgb, (y * frame.width + x) * 3)) continue;
            let seen = false;
            const [x0, x1] = [Math.max(0, Math.floor(x * scale) - 1), Math.min(shot.width - 1, Math.ceil((x + 1) * scale))];
            const [y0, y1] = [Math.max(0, Math.floor(y * scale) - 1), Math.min(shot.height - 1, Math.ceil((y + 1) * scale))];
            for (let sy = y0; sy <= y1 && !seen; ++sy) {
                for (let sx = x0; sx <= x1 && !seen; ++sx) seen = lit(shot.data, (sy * shot.width + sx) * 4);
            }
            if (!seen && ++lost <= 5) first.push(`(${x}, ${y})`);
        }
    }
    assert.equal(lost, 0, `${what}: ${lost} lit pixels lost, first: ${first.join(" ")}`);
}

const kViewports = [
    { name: "a phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true },
    { name: "a phone at ratio 1", viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, isMobile: true },
    { name: "a small window", viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 },
    { name: "a large window", viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 },
];

for (const { name, ...options } of kViewports) {
    test(`${name}, ${options.viewport.width} × ${options.viewport.height} at ratio ${options.deviceScaleFactor}`, async () => {
        const page = await browser.open({ ...options, hasTouch: true });
        const { width, height } = options.viewport;
        const larger = width >= 882 && height >= 750;
        const { boxes, scroll, transform } = await measured(page);
        assert.deepEqual(
            boxes.filter((box) => box.left < 0 || box.top < 0 || box.right > width || box.bottom > height),
            [],
            "every control in view",
        );
        assert.deepEqual(boxes.map((box) => box.id).sort(), ["BitBtn1", "BitBtn2", "BitBtn3", "Button1", "Button2", "Label1", "Label2", "Label3", "P1"]);
        assert.ok(scroll[0] <= width, `no sideways scroll: the page is ${scroll[0]} wide`);
        assert.ok(scroll[1] <= height, `no scroll down: the page is ${scroll[1]} high`);
        const frame = render("--initial");
        if (larger) {
            assert.equal(transform, "", "1:1");
            assertSamePixels(await shownPixels(page), frame, options.deviceScaleFactor, "day 0");
        } else {
            assertEveryBodySeen(await shownPixels(page), frame, "day 0");
        }

        await page.locator("#BitBtn2").tap();
        await page.waitForFunction(() => Number(document.getElementById("Label2").textContent) >= 5);
        await page.locator("#BitBtn1").tap();
        const day = await label(page, "Label2");
        assert.equal(await page.evaluate(() => document.getElementById("BitBtn2").hidden), false, "paused by a tap");
        if (larger) assertSamePixels(await shownPixels(page), render("--day", day), 1, `day ${day}`);
        else assertEveryBodySeen(await shownPixels(page), render("--day", day), `day ${day}`);
        assert.deepEqual(page.errors, []);
    });
}
