// The development server: a request it cannot decode gets 400, a method it does not serve 405,
// a file it cannot read 500, nothing outside its folder is served, even through a link, and it
// goes on serving after each; a port it cannot listen on ends it with one line.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { request } from "node:http";
import { chmod, mkdir, mkdtemp, rm, symlink, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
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
    await writeFile(join(dir, "page/mem"), "");
    ({ server } = await serve(join(dir, "page")));
    port = server.address().port;
});
after(async () => {
    server.close();
    await rm(dir, { recursive: true });
});

// The answer to `method` of `path`, sent as it is written: status, headers and body, or the
// error of a response closed before its end.
function fetchRaw(path, method = "GET", at = port) {
    return new Promise((done) => {
        request({ host: "127.0.0.1", port: at, path, method }, (response) => {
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

// The server run as a command on any free port, `wrap` the command line it runs under;
// resolves to its port once it listens, or null where it could not start.
function startServer(wrap = [], options = {}) {
    const command = [...wrap, process.execPath, join(root, "web/serve.mjs"), join(dir, "page"), "0"];
    const child = spawn(command[0], command.slice(1), { stdio: ["ignore", "pipe", "ignore"], ...options });
    return new Promise((done) => {
        child.stdout.setEncoding("utf8");
        child.stdout.once("data", (line) => done({ child, port: Number(line.match(/:(\d+)\//)?.[1]) }));
        child.once("exit", () => done(null));
    });
}

test("a file that cannot be read fails its own response, and the server goes on", async (t) => {
    // Mode 0 keeps out all but root: root's server runs as nobody for it.
    const asRoot = process.getuid() === 0;
    await chmod(dir, 0o755);
    const cases = [["/unreadable.js", [], asRoot ? { uid: 65534, gid: 65534 } : {}]];
    // A file that opens but fails at its first read (EIO): the server's own memory, bound onto
    // a file of the folder in a mount namespace of its own.
    const bind = 'mount --bind /proc/$$/mem "$0/mem" && exec "$@"';
    if (asRoot) cases.push(["/mem", ["unshare", "-m", "sh", "-c", bind, join(dir, "page")], {}]);
    else t.diagnostic("not root: the file that fails at its first read is not tried");
    for (const [path, wrap, options] of cases) {
        const started = await startServer(wrap, options);
        if (!started) {
            t.diagnostic(`${path}: the server could not start under ${wrap.join(" ") || "nobody"}; not tried`);
            continue;
        }
        try {
            const answer = await fetchRaw(path, "GET", started.port);
            assert.ok(answer.error || answer.status === 500, `${path}: ${answer.status}`);
            assert.equal((await fetchRaw("/", "GET", started.port)).status, 200, `after ${path}`);
        } finally {
            started.child.kill();
        }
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
