// The page as one file, orrery.html, opened from disk by a file URL with the network off: it
// fetches nothing, and shows the same pixels as the native renderer, at day 0 and after ticks.
// The build refuses a script that, written into the page, would not end at its own end tag.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import { pageDir, root, start } from "./browser.mjs";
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

test("the build refuses a script that would not end at its end tag, as the browser reads it", async () => {
    // Texts in a comment of page.js: the browser's parser tells whether a script holding each
    // ends at its end tag, and the build must refuse exactly those that do not.
    const texts = [
        "</script>",
        "</SCRIPT ",
        "<!-- <script>",
        "<!--<SCRIPT/",
        "<!-- a --> <!-- <script\t",
        "<!-- --> <script>",
        "<!--> <script>",
        "<!---> <script>",
        "<!-- <scripts>",
        "<script> <!--",
    ];
    const page = await browser.open();
    const dir = await mkdtemp(join(tmpdir(), "orrery-bundle-"));
    try {
        await cp(pageDir, dir, { recursive: true });
        const script = await readFile(join(dir, "page.js"), "utf8");
        for (const text of texts) {
            const ends = await page.evaluate((text) => {
                const parsed = new DOMParser().parseFromString(`<script>${text}</script><p>`, "text/html");
                return parsed.scripts[0].text === text && parsed.querySelector("p") !== null;
            }, text);
            await writeFile(join(dir, "page.js"), script);
            await appendFile(join(dir, "page.js"), `\n// ${text}\n`);
            const built = spawnSync(process.execPath, [join(root, "web/bundle.mjs"), dir], { encoding: "utf8" });
            assert.equal(built.status === 0, ends, `${JSON.stringify(text)}: ${built.stderr}`);
            if (!ends) assert.match(built.stderr, /bundle\.mjs: page\.js holds "/, JSON.stringify(text));
        }
    } finally {
        await rm(dir, { recursive: true });
    }
});
