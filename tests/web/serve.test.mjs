// The development server: a request it cannot decode gets 400, a method it does not serve 405,
// a file it cannot read 500, for HEAD as for GET; nothing outside its folder is served, even
// through a link; a file a rebuild changes while it is served gets no more bytes than announced,
// and fewer cut that response short; it goes on serving after each; a port it cannot listen on
// ends it with one line.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { Agent, request } from "node:http";
import fsPromises, { appendFile, chmod, mkdir, mkdtemp, rm, symlink, truncate, writeFile } from "node:fs/promises";
import { syncBuiltinESMExports } from "node:module";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { after, before, test } from "node:test";

import { root } from "./browser.mjs";
import { serve } from "../../web/serve.mjs";

let dir;
let server;
let port;
before(async () => {
    dir = await mkdtemp(join(tmpdir(), "orrery-serve-"));
    await mkdir(join(dir, "page"));
    await writeFile(join(dir, "page/index.html"), "<p>page</p>");
    await writeFile(join(dir, "page/orrery.webmanifest"), "{}");
    await writeFile(join(dir, "page/sw.js"), "");
    await writeFile(join(dir, "secret.txt"), "outside");
    await writeFile(join(dir, "page/unreadable.js"), "");
    await chmod(join(dir, "page/unreadable.js"), 0);
    await symlink(join(dir, "secret.txt"), join(dir, "page/out.txt"));
    await symlink("/etc", join(dir, "page/etc"));
    await symlink("index.html", join(dir, "page/in.html"));
    await symlink("/proc/self/mem", join(dir, "page/self-mem"));
    ({ server } = await serve(join(dir, "page")));
    port = server.address().port;
});
after(async () => {
    server.close();
    await rm(dir, { recursive: true });
});

// The answer to `method` of `path`, sent as it is written: status, headers and body, or the
// error of a response closed before its end; `agent` the client's connections (node's own unless
// told).
function fetchRaw(path, method = "GET", at = port, agent = undefined) {
    return new Promise((done) => {
        request({ host: "127.0.0.1", port: at, path, method, agent }, (response) => {
            let body = "";
            response.setEncoding("latin1");
            response.on("data", (chunk) => (body += chunk));
            response.on("end", () => done({ status: response.statusCode, headers: response.headers, body }));
            response.on("error", (error) => done({ status: response.statusCode, error }));
        })
            .on("error", (error) => done({ error }))
            .end();
    });
}
const status = async (path, method) => (await fetchRaw(path, method)).status;

test("a malformed request is answered 400 and the server goes on", async () => {
    for (const path of ["/%E0%A4%A", "/%", "/%C0%AF"]) assert.equal(await status(path), 400, path);
    assert.equal(await status("/"), 200);
    assert.equal(await status("/index.html"), 200);
    assert.equal(await status("/missing.js"), 404);
    assert.equal(await status("/../../etc/passwd"), 404);
});

test("nothing outside the folder is served, through a link either; a link inside is", async () => {
    for (const path of ["/out.txt", "/etc/hostname", "/etc/passwd", "/self-mem", "/%2e%2e/secret.txt"]) {
        assert.equal(await status(path), 404, path);
    }
    const inside = await fetchRaw("/in.html");
    assert.deepEqual([inside.status, inside.body], [200, "<p>page</p>"]);
});

// The server run as a command on any free port, `options` as for spawn; resolves to it and its
// port once it listens, or to what it wrote on stderr where it could not start.
function startServer(options = {}) {
    const command = [join(root, "web/serve.mjs"), join(dir, "page"), "0"];
    const child = spawn(process.execPath, command, { stdio: ["ignore", "pipe", "pipe"], ...options });
    let stderr = "";
    child.stderr.setEncoding("utf8").on("data", (text) => (stderr += text));
    return new Promise((done) => {
        child.stdout.setEncoding("utf8");
        child.stdout.once("data", (line) => done({ child, port: Number(line.match(/:(\d+)\//)?.[1]) }));
        child.once("error", (error) => done({ failed: error.message }));
        child.once("exit", (code) => done({ failed: stderr.trim() || `status ${code}` }));
    });
}

test("a file that cannot be read gets 500, to HEAD as to GET, and the server goes on", async (t) => {
    // Mode 0 keeps out all but root: root's server runs as nobody for it.
    await chmod(dir, 0o755);
    const started = await startServer(process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {});
    if (started.failed) {
        t.skip(`the server could not start as nobody: ${started.failed}`);
        return;
    }
    try {
        for (const method of ["GET", "HEAD"]) {
            assert.equal((await fetchRaw("/unreadable.js", method, started.port)).status, 500, method);
        }
        assert.equal((await fetchRaw("/", "GET", started.port)).status, 200);
    } finally {
        started.child.kill();
    }
});

// A client left waiting for bytes a response announced but never sent fails by the timeout: the
// server keeps an idle connection open longer than that.
const kChanged = "a file a rebuild changes between its stat and its read: no more than announced, fewer cut short";
test(kChanged, { timeout: 20_000 }, async (t) => {
    const { keepAliveTimeout } = server;
    server.keepAliveTimeout = 60_000;
    t.after(() => (server.keepAliveTimeout = keepAliveTimeout));
    // What a rebuild does to each file just after the server's stat of it: the client sees the
    // file's first bytes to the size the stat gave, or a response cut short (null), or 500.
    const cases = [
        ["grown.js", "0123456789", (file) => appendFile(file, "appended"), "GET", { status: 200, body: "0123456789" }],
        ["empty.js", "", (file) => appendFile(file, "appended"), "GET", { status: 200, body: "" }],
        ["shrunk.js", "0123456789", (file) => truncate(file, 4), "GET", null],
        // A folder opens, but its first read fails.
        ["folder.js", "0123456789", (file) => rm(file).then(() => mkdir(file)), "GET", null],
        ["removed.js", "0123456789", (file) => rm(file), "GET", { status: 500, body: "cannot read the file\n" }],
        ["removed.js", "0123456789", (file) => rm(file), "HEAD", { status: 500, body: "" }],
    ];
    const changes = new Map();
    const realStat = fsPromises.stat;
    fsPromises.stat = async (file, ...rest) => {
        const found = await realStat(file, ...rest);
        const change = changes.get(basename(file));
        changes.delete(basename(file));
        await change?.(file);
        return found;
    };
    syncBuiltinESMExports();
    t.after(() => {
        fsPromises.stat = realStat;
        syncBuiltinESMExports();
    });
    // One connection kept for every request: bytes past the answer's end would be read as the
    // start of the next.
    const agent = new Agent({ keepAlive: true, maxSockets: 1 });
    t.after(() => agent.destroy());
    for (const [name, content, change, method, expected] of cases) {
        const file = join(dir, "page", name);
        await rm(file, { recursive: true, force: true });
        await writeFile(file, content);
        changes.set(name, change);
        const answer = await fetchRaw(`/${name}`, method, port, agent);
        assert.ok(!changes.has(name), `${name}: the server's stat was seen`);
        if (expected) {
            assert.ifError(answer.error);
            assert.deepEqual({ status: answer.status, body: answer.body }, expected, `${name} ${method}`);
            if (expected.status === 200) assert.equal(answer.headers["content-length"], String(content.length), name);
        } else {
            assert.ok(answer.error, `${name}: cut short, not ${answer.status} "${answer.body}"`);
        }
        const next = await fetchRaw("/", "GET", port, agent);
        assert.deepEqual([next.error, next.status, next.body], [undefined, 200, "<p>page</p>"], `after ${name} ${method}`);
    }
});

test("GET and HEAD are served; any other method gets 405 with the methods allowed", async () => {
    const head = await fetchRaw("/", "HEAD");
    assert.deepEqual([head.status, head.headers["content-length"], head.body], [200, "11", ""]);
    for (const method of ["POST", "PUT", "DELETE", "OPTIONS", "PATCH"]) {
        const answer = await fetchRaw("/", method);
        assert.equal(answer.status, 405, method);
        assert.equal(answer.headers.allow, "GET, HEAD", method);
    }
    assert.equal(await status("/"), 200);
});

test("the manifest and the service worker have their types", async () => {
    assert.equal((await fetchRaw("/orrery.webmanifest")).headers["content-type"], "application/manifest+json");
    assert.match((await fetchRaw("/sw.js")).headers["content-type"], /^text\/javascript/);
});

// The server run as a command: its status and what it wrote on stderr.
function runServer(...args) {
    return new Promise((done) => {
        const child = execFile(process.execPath, [join(root, "web/serve.mjs"), dir, ...args], (error, stdout, stderr) => {
            done({ code: child.exitCode, stderr });
        });
    });
}

test("a port that is not a number, or is taken, ends the server with one line and status 2", async () => {
    const taken = createServer();
    await new Promise((done) => taken.listen(0, "127.0.0.1", done));
    try {
        for (const port of ["eighty", "70000", "-1", "8.5", String(taken.address().port)]) {
            const { code, stderr } = await runServer(port);
            assert.equal(code, 2, `port ${port}`);
            assert.match(stderr, /^serve\.mjs: [^\n]+\n$/, `port ${port}: one line`);
        }
    } finally {
        taken.close();
    }
});
