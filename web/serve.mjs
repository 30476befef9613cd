// Serves a built page folder on the loopback address: `node web/serve.mjs DIR [PORT]` prints
// the address and serves until stopped; the browser test and the speed script import serve().
import { open, realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { basename, extname, join, sep } from "node:path";
import { pathToFileURL } from "node:url";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
};
const kMethods = ["GET", "HEAD"];

/// The file that `path` of the address names inside `root` (a real path), links resolved, with
/// its stat; null where there is none or it lies outside.
async function find(root, path) {
    try {
        const file = await realpath(join(root, path.endsWith("/") ? `${path}index.html` : path));
        const found = await stat(file);
        return file.startsWith(root + sep) && found.isFile() ? { file, size: found.size } : null;
    } catch {
        return null;
    }
}

/// Answers one request for a file of `root`.
async function answer(root, request, response) {
    if (!kMethods.includes(request.method)) {
        response.writeHead(405, { Allow: kMethods.join(", "), "Content-Type": "text/plain" }).end("method not allowed\n");
        return;
    }
    let path;
    try {
        path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
        // A malformed escape or address: the request's fault, not the server's end.
        response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
        return;
    }
    const found = await find(root, path);
    if (!found) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
    }
    const headers = {
        "Content-Type": kTypes[extname(found.file)] ?? "text/plain; charset=utf-8",
        "Content-Length": found.size,
        "Cache-Control": "no-cache",
    };
    // The file is opened before the answer starts, for HEAD as for GET: one that cannot be read
    // (its mode, removed by a rebuild since its stat) gets 500.
    let handle;
    try {
        handle = await open(found.file);
    } catch {
        response.writeHead(500, { "Content-Type": "text/plain" }).end("cannot read the file\n");
        return;
    }
    if (request.method === "HEAD" || found.size === 0) {
        await handle.close();
        response.writeHead(200, headers).end();
        return;
    }
    // No more is sent than the stat announced, though a rebuild grows the file meanwhile; an error
    // while reading, or a file a rebuild cut shorter, cuts this one response short.
    const stream = handle.createReadStream({ start: 0, end: found.size - 1 });
    response.writeHead(200, headers);
    stream.once("error", (error) => response.destroy(error));
    stream.once("end", () => {
        if (stream.bytesRead < found.size) response.destroy(new Error(`${found.file} is shorter than its stat`));
        else response.end();
    });
    stream.pipe(response, { end: false });
    response.once("close", () => stream.destroy());
}

/// Starts serving `dir` on 127.0.0.1 at `port` (0: any free one); resolves to the server and
/// the page's address.
export async function serve(dir, port = 0) {
    const root = await realpath(dir);
    const server = createServer((request, response) => {
        answer(root, request, response).catch((error) => response.destroy(error));
    });
    return new Promise((done, fail) => {
        server.once("error", fail);
        server.listen(port, "127.0.0.1", () => {
            done({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [dir, text = "8000"] = process.argv.slice(2);
    const name = basename(process.argv[1]);
    const port = Number(text);
    if (!dir) {
        console.error(`usage: node web/serve.mjs DIR [PORT]`);
        process.exit(2);
    }
    if (!/^\d+$/.test(text) || port > 65535) {
        console.error(`${name}: the port must be a number from 0 to 65535, not "${text}"`);
        process.exit(2);
    }
    try {
        const { url } = await serve(dir, port);
        console.log(`Orrery's page: ${url} (Ctrl+C stops the server)`);
    } catch (error) {
        // A folder that is not there, a port that is taken or not ours to take.
        console.error(`${name}: ${error.message}`);
        process.exit(2);
    }
}
