// Debian's chromium, headless and cut off from the network, driven through the DevTools
// protocol by playwright-core; the page served from a built folder on the loopback address.
// Shared by the browser test and the speed script.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { serve } from "../../web/serve.mjs";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
/// The built page (scripts/web.sh builds it) and the native renderer to compare with.
export const pageDir = process.env.ORRERY_PAGE_DIR ?? join(root, "build-web/page");
export const renderer = process.env.ORRERY_RENDER ?? join(root, "build/tools/orrery-render");

const kChromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
const kFlags = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
];

/// Serves the page and starts the browser (headless, with a fresh profile of its own that
/// playwright removes at the end); close() ends both.
export async function start() {
    const { server, url } = await serve(pageDir);
    const browser = await chromium.launch({ executablePath: kChromium, headless: true, args: kFlags });
    return {
        url,
        browser,
        /// A fresh page of the form at `address` (the served page unless told), shown and
        /// painted; `options` as for browser.newContext. The page keeps the errors on its console
        /// and the addresses it requested.
        async open(options = {}, address = url) {
            const context = await browser.newContext({
                viewport: { width: 900, height: 760 },
                ...options,
            });
            const page = await context.newPage();
            const errors = [];
            const requests = [];
            page.on("request", (request) => requests.push(request.url()));
            page.on("pageerror", (error) => errors.push(String(error)));
            page.on("console", (message) => {
                if (message.type() === "error" || message.type() === "warning") {
                    errors.push(message.text());
                }
            });
            await page.goto(address);
            await page.waitForFunction(() => Form1 !== null);
            page.errors = errors;
            page.requests = requests;
            return page;
        },
        async close() {
            await browser.close();
            server.close();
        },
    };
}
