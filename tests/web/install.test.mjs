// The page served, as an app: its manifest served and valid to the browser, with the icons it
// names; once loaded, its service worker keeps it, so that it loads again with the network off;
// a new build's worker waits while a page of the one before is open, then replaces its cache.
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

// The page at `address` kept by its worker: loaded once, which installs the worker, and again,
// answered by it; resolves to the page.
async function kept(address) {
    const page = await browser.open({}, address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => Form1 !== null);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.state), "activated");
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

// A page's cache names, and the page's script as the page gets it (from its worker).
const cachesOf = (page) => page.evaluate(() => caches.keys());
const scriptOf = (page) => page.evaluate(() => fetch("page.js").then((file) => file.text()));

// Installing the new build's files takes a while on a loaded machine: the test waits on the
// worker's state, under a timeout of its own.
test("a new build's worker waits while a page of the old one is open, then replaces its cache", { timeout: 300_000 }, async () => {
    const dir = await mkdtemp(join(tmpdir(), "orrery-page-"));
    const { server, url } = await serve(await cp(pageDir, dir, { recursive: true }).then(() => dir));
    try {
        const page = await kept(url);
        const context = page.context();
        const [old, ...others] = await cachesOf(page);
        assert.deepEqual(others, []);
        const before = await scriptOf(page);
        // A rebuild of one file: the build step names the worker's cache anew.
        await writeFile(join(dir, "page.js"), `${await readFile(join(dir, "page.js"), "utf8")}\n// rebuilt\n`);
        execFileSync(process.execPath, [join(root, "web/bundle.mjs"), dir]);

        // The new worker installs, the new build's files in a cache of its own, and waits.
        const state = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            const worker = registration.installing ?? registration.waiting;
            while (worker && !["installed", "redundant"].includes(worker.state)) {
                await new Promise((done) => worker.addEventListener("statechange", done, { once: true }));
            }
            return worker?.state;
        });
        assert.equal(state, "installed");
        const [now] = (await cachesOf(page)).filter((name) => name !== old);
        assert.match(now, /^orrery-[0-9a-f]{16}$/);
        // The open page, loaded again, is still the old build's, every file of it.
        await page.reload();
        await page.waitForFunction(() => Form1 !== null);
        assert.equal(await scriptOf(page), before);
        assert.deepEqual((await cachesOf(page)).sort(), [old, now].sort());
        // Once no page of the old build is open, the next page is the new build's, whose worker
        // has removed the old cache.
        await page.close();
        const next = await context.newPage();
        await next.goto(url);
        await next.waitForFunction(() => Form1 !== null);
        assert.deepEqual(await cachesOf(next), [now]);
        const script = await scriptOf(next);
        assert.ok(script.endsWith("\n// rebuilt\n"), `the new build's page.js: ${script.slice(-40)}`);
        assert.equal(await next.evaluate(() => navigator.serviceWorker.controller?.state), "activated");
    } finally {
        server.close();
        await rm(dir, { recursive: true });
    }
});
