// The page's speed in Debian's headless chromium: its transfer size; one tick frame in
// WebAssembly beside the native TickFrame of frame_bench; the page's own work per tick (frame,
// the changed tiles' bytes, their puts), timed in the page; and the main thread's whole cost per
// tick at 10 ms beside three bare pages of this script's own, one that changes a label on every
// tick and two that also repaint a 705 x 705 canvas whole, filled as one block or written pixel
// by pixel. Run through bench/web_speed.sh, which builds what it needs.
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";

import { start } from "../tests/web/browser.mjs";

const frameBench = process.argv[2];
const seconds = Number(process.env.SECONDS_AT_10MS ?? 10);
const rounds = Number(process.env.ROUNDS ?? 3);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const micro = (ms) => `${(ms * 1000).toFixed(0)} µs`;

// The bare pages: a label and a 705 x 705 canvas; every 10 ms the label shows the next number
// (its text changed in place, as the page changes it) and, in the others, every pixel of the
// canvas is new and the image is put whole: filled as one block (the cheapest whole picture
// there is), or written pixel by pixel, as a page that draws its picture anew on every tick does.
const kRepaints = {
    label: "",
    block: "pixels.fill(0xFF000000 | window.ticks); context.putImageData(image, 0, 0);",
    pixels: "for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xFF000000 | (i + window.ticks); context.putImageData(image, 0, 0);",
};
const barePage = (repaint) => `<!doctype html><meta charset="utf-8"><title>bare</title>
<span id="label"> </span><canvas id="canvas" width="705" height="705"></canvas>
<script>
const context = document.getElementById("canvas").getContext("2d", { alpha: false });
const image = context.createImageData(705, 705);
const pixels = new Uint32Array(image.data.buffer);
const label = document.getElementById("label").firstChild;
window.ticks = 0;
setInterval(() => {
    label.data = String(++window.ticks);
    ${kRepaints[repaint]}
}, 10);
</script>`;

// The main thread's time in tasks per tick over `seconds`, from chromium's own account of it, its
// processor time per tick, and the ticks a second; `ticks()` counts the page's ticks so far.
async function costPerTick(page, ticks) {
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    const times = async () => {
        const { metrics } = await session.send("Performance.getMetrics");
        return ["TaskDuration", "ThreadTime"].map((name) => metrics.find((m) => m.name === name).value);
    };
    await page.waitForTimeout(1000); // past the first ticks
    const [firstTicks, [firstTask, firstThread], began] = [await ticks(), await times(), Date.now()];
    await page.waitForTimeout(seconds * 1000);
    const [lastTicks, [lastTask, lastThread], ended] = [await ticks(), await times(), Date.now()];
    const count = lastTicks - firstTicks;
    return {
        perTick: ((lastTask - firstTask) * 1000) / count,
        cpuPerTick: ((lastThread - firstThread) * 1000) / count,
        rate: (count * 1000) / (ended - began),
    };
}

const browser = await start();
// A fresh bare page, measured.
async function bare(repaint) {
    const page = await browser.open();
    await page.setContent(barePage(repaint));
    const cost = await costPerTick(page, () => page.evaluate(() => window.ticks));
    await page.context().close();
    return cost;
}
try {
    const page = await browser.open();
    const files = [];
    page.on("response", async (response) => files.push(response));
    await page.reload();
    await page.waitForFunction(() => Form1 !== null);
    console.log("Transfer: the page's files as served (and gzip -9, as a compressing server sends them)");
    let total = 0;
    let totalGzip = 0;
    for (const response of files) {
        const body = await response.body();
        const gzip = gzipSync(body, { level: 9 }).length;
        total += body.length;
        totalGzip += gzip;
        const name = new URL(response.url()).pathname.slice(1) || "index.html";
        console.log(`  ${name.padEnd(32)} ${String(body.length).padStart(8)} B  ${String(gzip).padStart(8)} B`);
    }
    console.log(`  ${"total".padEnd(32)} ${String(total).padStart(8)} B  ${String(totalGzip).padStart(8)} B`);

    // Batches of ticks, after a warm-up long enough for the browser to have compiled the hot code
    // fully; the clock of a page that is not cross-origin isolated counts in steps of 0.1 ms, so a
    // batch lasts some 20 ms or more.
    const batch = 200;
    const perTick = async (expression) => {
        await page.evaluate(expression.replaceAll("COUNT", "1000"));
        const runs = [];
        for (let n = 0; n < 15; ++n) runs.push((await page.evaluate(expression.replaceAll("COUNT", batch))) / batch);
        return median(runs);
    };
    const frame = await perTick("Form1.orrery._orrery_bench_ticks(COUNT)");
    // The page's own ticks, as its timer's wake-up runs them, each then put on the canvas as if
    // the display showed every tick, on a clock that this batch moves on by a whole interval
    // before each: the module reads the time through performance.now.
    await page.evaluate(() => {
        for (let n = 0; n < 9; ++n) document.getElementById("Button1").click(); // 10 ms
        document.getElementById("BitBtn2").click();
    });
    // The clock only goes forward, from one batch to the next; each wake-up must bring a tick.
    const pageTick = await perTick(`(() => {
        const now = performance.now.bind(performance);
        let clock = Math.max(window.benchClock ?? 0, now());
        performance.now = () => clock;
        const day = () => Number(document.getElementById("Label2").textContent);
        const firstDay = day();
        const begin = now();
        for (let n = 0; n < COUNT; ++n) {
            clock += 10;
            clearTimeout(Form1.wait); // as if it had come
            Form1.wake();
            Form1.draw(); // as if the display showed every tick
        }
        const spent = now() - begin;
        delete performance.now;
        window.benchClock = clock;
        if (day() - firstDay !== COUNT) throw new Error(\`\${day() - firstDay} ticks, not COUNT\`);
        return spent;
    })()`);
    const native = JSON.parse(
        execFileSync(frameBench, [
            "--benchmark_filter=^TickFrame$",
            "--benchmark_repetitions=15",
            "--benchmark_report_aggregates_only=true",
            "--benchmark_format=json",
        ]),
    ).benchmarks.find((b) => b.aggregate_name === "median");
    const nativeMs = native.real_time / (native.time_unit === "ns" ? 1e6 : 1e3);
    console.log("One tick, median of 15 batches (705 x 705, 380 shapes)");
    console.log(`  native TickFrame (frame_bench)                       ${micro(nativeMs)}`);
    console.log(`  WebAssembly DrawTickFrame                            ${micro(frame)}  (${(frame / nativeMs).toFixed(1)} x native)`);
    console.log(`  the page's own work: frame, changed tiles, puts      ${micro(pageTick)}  (${(pageTick / nativeMs).toFixed(1)} x native, target <= 5 x)`);
    await page.context().close(); // it would tick on beside the pages measured next

    // At 10 ms, each kind of page in a fresh one, by turns for a few rounds, the medians kept: the
    // machine's other work weighs on all three alike.
    const kinds = {
        "the page": async () => {
            const running = await browser.open();
            await running.evaluate(() => {
                for (let n = 0; n < 9; ++n) document.getElementById("Button1").click();
                document.getElementById("BitBtn2").click();
            });
            const cost = await costPerTick(running, () => running.evaluate(() => Number(document.getElementById("Label2").textContent)));
            await running.context().close();
            return cost;
        },
        "a bare page: a label": () => bare("label"),
        "a bare page: a label, the canvas filled whole": () => bare("block"),
        "a bare page: a label, the canvas written whole": () => bare("pixels"),
    };
    const costs = Object.fromEntries(Object.keys(kinds).map((kind) => [kind, []]));
    for (let round = 0; round < rounds; ++round) {
        for (const [kind, measure] of Object.entries(kinds)) costs[kind].push(await measure());
    }
    console.log(`The main thread per tick at 10 ms, medians of ${rounds} rounds of ${seconds} s: its time in tasks (chromium's TaskDuration) and its processor time (ThreadTime)`);
    const of = (kind, what) => median(costs[kind].map((m) => m[what]));
    const us = (ms) => `${(ms * 1000).toFixed(0)} µs`.padStart(8);
    for (const kind of Object.keys(kinds)) {
        const all = costs[kind].map((m) => (m.perTick * 1000).toFixed(0)).join(", ");
        console.log(`  ${kind.padEnd(52)} ${us(of(kind, "perTick"))} ${us(of(kind, "cpuPerTick"))}  (${of(kind, "rate").toFixed(1)} ticks/s; tasks ${all})`);
    }
    for (const how of ["filled", "written"]) {
        const whole = `a bare page: a label, the canvas ${how} whole`;
        const ratio = (what) => (of("the page", what) / of(whole, what)).toFixed(2);
        console.log(`  the page / the canvas ${how} whole: ${ratio("perTick")} in tasks, ${ratio("cpuPerTick")} in processor time`);
    }
} finally {
    await browser.close();
}
