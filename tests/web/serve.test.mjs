// The development server: a request it cannot decode gets 400, and it goes on serving.
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { serve } from "../../web/serve.mjs";

let dir;
let server;
let port;
before(async () => {
    dir = await mkdtemp(join(tmpdir(), "orrery-serve-"));
    await writeFile(join(dir, "index.html"), "<p>page</p>");
    ({ server } = await serve(dir));
    port = server.address().port;
});
after(async () => {
    server.close();
    await rm(dir, { recursive: true });
});

// The status of a GET of `path`, sent as it is written.
function status(path) {
    return new Promise((done, fail) => {
        request({ host: "127.0.0.1", port, path }, (response) => {
            response.resume();
            done(response.statusCode);
        })
            .on("error", fail)
            .end();
    });
}

test("a malformed request is answered 400 and the server goes on", async () => {
    for (const path of ["/%E0%A4%A", "/%", "/%C0%AF"]) assert.equal(await status(path), 400, path);
    assert.equal(await status("/"), 200);
    assert.equal(await status("/index.html"), 200);
    assert.equal(await status("/missing.js"), 404);
    assert.equal(await status("/../../etc/passwd"), 404);
});
