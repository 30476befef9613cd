// The page's pixels against the native renderer's, and the form's controls as a test reads and
// clicks them: shared by the browser tests.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

import { PNG } from "pngjs";

import { renderer } from "./browser.mjs";

/// A frame of the native renderer as a PPM stream: width, height and the RGB bytes.
export function render(...args) {
    const ppm = execFileSync(renderer, [...args, "-o", "-"], { maxBuffer: 1 << 24 });
    const header = ppm.toString("latin1", 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    assert.ok(header, `${renderer} ${args.join(" ")} wrote no PPM image`);
    return { width: Number(header[1]), height: Number(header[2]), rgb: ppm.subarray(header[0].length) };
}

/// What the screen shows of the paint box, as device pixels.
export async function shownPixels(page) {
    return PNG.sync.read(await page.locator("#P1").screenshot());
}

/// Every device pixel of `shot` against the frame's pixel under it, each frame pixel `scale`
/// device pixels on a side; the first few differences are listed.
export function assertSamePixels(shot, frame, scale, what) {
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

/// What a label shows; an empty one holds a space to keep its size.
export const label = (page, name) => page.evaluate((n) => document.getElementById(n).textContent.trim(), name);

/// A mouse click where the control lies: it lands on whichever control is on top there.
export async function click(page, name, times = 1) {
    const box = await page.locator(`#${name}`).boundingBox();
    for (let n = 0; n < times; ++n) await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
