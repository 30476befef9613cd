// The build's last step, once the page's files are in its folder: `node web/bundle.mjs DIR`
// writes DIR/sw.js, the service worker named for a hash of the files it keeps, and
// DIR/orrery.html, the page as one file that opens from disk: its script, style, font, icon and
// WebAssembly written into it.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const source = dirname(fileURLToPath(import.meta.url));
const [dir] = process.argv.slice(2);
if (!dir) {
    console.error("usage: node web/bundle.mjs DIR");
    process.exit(2);
}
const read = (file) => readFileSync(join(dir, file));
const text = (file) => read(file).toString("utf8");
const dataUrl = (file, type) => `data:${type};base64,${read(file).toString("base64")}`;

/// `from` with `part` replaced by `by`; the build fails where `part` is not there.
function replaced(from, part, by, what) {
    if (!from.includes(part)) throw new Error(`bundle.mjs: ${what}: "${part}" not found`);
    return from.replace(part, () => by);
}

// The worker's cache is named for everything it keeps, so that a new build replaces it.
const worker = readFileSync(join(source, "sw.js"), "utf8");
const files = JSON.parse(worker.match(/const kFiles = (\[[^\]]*\]);/)[1].replace(/,\s*\]/, "]"));
const hash = createHash("sha256");
for (const file of files) hash.update(read(file === "./" ? "index.html" : file));
const build = hash.digest("hex").slice(0, 16);
writeFileSync(join(dir, "sw.js"), replaced(worker, 'const kBuild = "unbuilt";', `const kBuild = "${build}";`, "sw.js"));

/// A script written into the page; its text must end the element where its own end tag does:
/// no "</script" in it, which would end it early, and no "<!--" followed by "<script" before a
/// "-->" closes it (the "-->" may share the dashes of "<!--"), which would keep the end tag from
/// ending it.
function inline(file, script = text(file)) {
    if (/<\/script/i.test(script)) throw new Error(`bundle.mjs: ${file} holds "</script"`);
    if (/<!(?=--)(?:(?!-->)[^])*?<script[\t\n\f\r />]/i.test(script)) {
        throw new Error(`bundle.mjs: ${file} holds "<!--" followed by "<script", which keeps the page's end tag from ending it`);
    }
    return `<script>\n${script}\n</script>\n`;
}

let page = text("index.html");
const style = replaced(text("style.css"), 'url("LiberationSans-Regular.woff2")', `url("${dataUrl("LiberationSans-Regular.woff2", "font/woff2")}")`, "style.css");
page = replaced(page, '<link rel="stylesheet" href="style.css">', `<style>\n${style}</style>`, "index.html");
page = replaced(page, 'href="icon.svg"', `href="${dataUrl("icon.svg", "image/svg+xml")}"`, "index.html");
// Nothing is fetched from the disk: what a server alone gives (the worker, the manifest and its
// icons) is left out, and the scripts run after the body, in the order the page gives them.
for (const line of [
    '<link rel="apple-touch-icon" href="icon-192.png">\n',
    '<link rel="manifest" href="orrery.webmanifest">\n',
    '<link rel="preload" href="LiberationSans-Regular.woff2" as="font" type="font/woff2" crossorigin>\n',
    '<script src="offline.js" defer></script>\n',
]) {
    page = replaced(page, line, "", "index.html");
}
const scripts = [...page.matchAll(/<script src="([^"]+)" defer><\/script>\n/g)];
for (const [line] of scripts) page = replaced(page, line, "", "index.html");
const body = [
    `<script type="application/octet-stream" id="orrery-wasm">\n${read("orrery.wasm").toString("base64")}\n</script>\n`,
    ...scripts.flatMap(([, file]) => (file === "orrery.js" ? [inline(file), inline("single.js", readFileSync(join(source, "single.js"), "utf8"))] : [inline(file)])),
].join("");
page = replaced(page, "</body>", `${body}</body>`, "index.html");
writeFileSync(join(dir, "orrery.html"), page);
