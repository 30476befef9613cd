// The page's speed in Debian's headless chromium: its transfer size, one tick frame in
// WebAssembly beside the native TickFrame of frame_bench, and the ticks and screen updates a
// second at 10 ms. Run through bench/web_speed.sh, which builds what it needs.
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";

import { start } from "../tests/web/browser.mjs";

const frameBench = process.argv[2];
const seconds = Number(process.env.SECONDS_AT_10MS ?? 10);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const micro = (ms) => `${(ms * 1000).toFixed(0)} µs`;

const browser = await start();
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

    // Batches of frames on a scene of the module's own, after a warm-up long enough for the
    // browser to have compiled the module's hot code fully; the clock of a page that is not
    // cross-origin isolated counts in steps of 0.1 ms, so a batch lasts some 40 ms.
    const batch = 200;
    const perFrame = async (expression) => {
        await page.evaluate(expression.replace("COUNT", "1000"));
        const runs = [];
        for (let n = 0; n < 15; ++n) runs.push((await page.evaluate(expression.replace("COUNT", batch))) / batch);
        return median(runs);
    };
    const wasm = await perFrame("Form1.orrery._orrery_bench_ticks(COUNT, 0)");
    const wasmBytes = await perFrame("Form1.orrery._orrery_bench_ticks(COUNT, 1)");
    const put = await perFrame(`(() => { const t = performance.now();
        for (let n = 0; n < COUNT; ++n) Form1.P1.Show();
        return performance.now() - t; })()`);
    const native = JSON.parse(
        execFileSync(frameBench, [
            "--benchmark_filter=^TickFrame$",
            "--benchmark_repetitions=15",
            "--benchmark_report_aggregates_only=true",
            "--benchmark_format=json",
        ]),
    ).benchmarks.find((b) => b.aggregate_name === "median");
    const nativeMs = native.real_time / (native.time_unit === "ns" ? 1e6 : 1e3);
    console.log("One tick frame, median of 15 (705 x 705, 380 shapes)");
    console.log(`  native TickFrame (frame_bench)             ${micro(nativeMs)}`);
    console.log(`  WebAssembly DrawTickFrame                   ${micro(wasm)}  (${(wasm / nativeMs).toFixed(1)} x native)`);
    console.log(`  WebAssembly frame and its RGBA bytes        ${micro(wasmBytes)}`);
    console.log(`  putImageData of the frame                   ${micro(put)}`);

    // At 10 ms: the ticks drawn, and the animation frames in which the screen got a new one.
    await page.evaluate(() => {
        for (let n = 0; n < 9; ++n) Form1.Button1.Click();
        Form1.BitBtn2.Click();
    });
    const rate = await page.evaluate(
        (ms) =>
            new Promise((done) => {
                const firstDay = Number(Form1.Label2.Caption());
                const begin = performance.now();
                let shown = Form1.Label2.Caption();
                let updates = 0;
                let animationFrames = 0;
                const frame = () => {
                    ++animationFrames;
                    if (Form1.Label2.Caption() !== shown) {
                        shown = Form1.Label2.Caption();
                        ++updates;
                    }
                    const elapsed = performance.now() - begin;
                    if (elapsed < ms) {
                        requestAnimationFrame(frame);
                        return;
                    }
                    const ticks = Number(Form1.Label2.Caption()) - firstDay;
                    done({ ticks: (ticks * 1000) / elapsed, updates: (updates * 1000) / elapsed, animationFrames: (animationFrames * 1000) / elapsed });
                };
                requestAnimationFrame(frame);
            }),
        seconds * 1000,
    );
    console.log(`At 10 ms for ${seconds} s (interval ${await page.evaluate(() => Form1.Timer1.Interval)} ms)`);
    console.log(`  ticks a second (each a whole frame on the canvas)   ${rate.ticks.toFixed(1)}`);
    console.log(`  animation frames a second of the browser             ${rate.animationFrames.toFixed(1)}`);
    console.log(`  of them with a new frame to show                     ${rate.updates.toFixed(1)}`);
} finally {
    await browser.close();
}
