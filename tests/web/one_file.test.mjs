// The page as one file, orrery.html, opened from disk by a file URL with the network off: it
// fetches nothing, and shows the same pixels as the native renderer, at day 0 and after ticks.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import { pageDir, start } from "./browser.mjs";
import { assertSamePixels, click, label, render, shownPixels } from "./pixels.mjs";

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.close();
});

test("orrery.html from disk, offline: day 0, then a tick frame, as orrery-render draws them", async () => {
    const address = pathToFileURL(join(pageDir, "orrery.html")).href;
    const page = await browser.open({ offline: true }, address);
    assertSamePixels(await shownPixels(page), render("--initial"), 1, "day 0");
    await click(page, "BitBtn2");
    await page.waitForFunction(() => Number(document.getElementById("Label2").textContent) >= 10);
    await click(page, "BitBtn1");
    const day = await label(page, "Label2");
    assertSamePixels(await shownPixels(page), render("--day", day), 1, `day ${day}`);
    const font = await page.evaluate(() => document.fonts.check('11px "Liberation Sans"'));
    assert.equal(font, true, "the font comes from the file");
    const fetched = page.requests.filter((url) => !url.startsWith("data:"));
    assert.deepEqual(fetched, [address], "nothing fetched but the file itself");
    assert.deepEqual(page.errors, []);
});
