// The page served, as an app: its manifest served and valid to the browser, with the icons it
// names; once loaded, its service worker keeps it, so that it loads again with the network off;
// a new build's worker replaces the cache of the one before.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { PNG } from "pngjs";

import { pageDir, root, start } from "./browser.mjs";
import { assertSamePixels, render, shownPixels } from "./pixels.mjs";
import { serve } from "../../web/serve.mjs";

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.close();
});

test("the manifest is served with its type and is valid, its icons there at their sizes", async () => {
    const page = await browser.open();
    const answer = await fetch(new URL("orrery.webmanifest", browser.url));
    assert.equal(answer.headers.get("content-type"), "application/manifest+json");
    const manifest = await answer.json();
    assert.equal(manifest.name, "Orrery");
    assert.equal(manifest.display, "standalone");
    const sizes = [];
    for (const icon of manifest.icons) {
        const file = await fetch(new URL(icon.src, browser.url));
        assert.equal(file.headers.get("content-type"), icon.type, icon.src);
        if (icon.type === "image/png") {
            const { width, height } = PNG.sync.read(Buffer.from(await file.arrayBuffer()));
            assert.equal(`${width}x${height}`, icon.sizes, icon.src);
        }
        sizes.push(icon.sizes);
    }
    assert.deepEqual(sizes, ["192x192", "512x512", "any"]);
    // What the browser itself makes of it, and whether it would install the page.
    const session = await page.context().newCDPSession(page);
    const { errors } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The test's browser profile is a private one, where no page is installed.
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
});

// The page at `address` loaded once and kept by its worker; resolves to the page.
async function kept(address) {
    const page = await browser.open({}, address);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
        }
    });
    return page;
}

test("once loaded from localhost, the page loads again with the network off", async () => {
    // Off, the network reaches the loopback address no more: a page never kept does not load.
    const never = await browser.browser.newContext({ offline: true });
    await assert.rejects((await never.newPage()).goto(browser.url), /ERR_INTERNET_DISCONNECTED/);
    await never.close();
    const page = await kept(browser.url);
    await page.context().setOffline(true);
    await page.reload();
    await page.waitForFunction(() => Form1 !== null);
    assertSamePixels(await shownPixels(page), render("--initial"), 1, "day 0 offline");
    assert.deepEqual(page.errors, []);
});

test("a new build's worker keeps its own cache in place of the old one", async () => {
    const dir = await mkdtemp(join(tmpdir(), "orrery-page-"));
    const { server, url } = await serve(await cp(pageDir, dir, { recursive: true }).then(() => dir));
    try {
        const page = await kept(url);
        const cachesOf = () => page.evaluate(() => caches.keys());
        const [old] = await cachesOf();
        // A rebuild of one file: the build step names the worker's cache anew.
        await writeFile(join(dir, "page.js"), `${await readFile(join(dir, "page.js"), "utf8")}\n// rebuilt\n`);
        execFileSync(process.execPath, [join(root, "web/bundle.mjs"), dir]);

        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
        // The new worker installs, then takes over and removes the cache before it.
        let names = [old];
        for (let tries = 0; tries < 100 && (names.length !== 1 || names[0] === old); ++tries) {
            await page.waitForTimeout(50);
            names = await cachesOf();
        }
        assert.equal(names.length, 1, `one cache: ${names}`);
        const [now] = names;
        assert.notEqual(now, old);
        assert.match(now, /^orrery-[0-9a-f]{16}$/);
        await page.reload();
        await page.waitForFunction(() => Form1 !== null);
        const script = await page.evaluate((name) => caches.open(name).then((cache) => cache.match("page.js")).then((file) => file.text()), now);
        assert.ok(script.endsWith("\n// rebuilt\n"), `the new build's files kept: ${script.slice(-40)}`);
    } finally {
        server.close();
        await rm(dir, { recursive: true });
    }
});
