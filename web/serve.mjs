// Serves a built page folder on the loopback address: `node web/serve.mjs DIR [PORT]` prints
// the address and serves until stopped; the browser test and the speed script import serve().
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
};

/// Starts serving `dir` on 127.0.0.1 at `port` (0: any free one); resolves to the server and
/// the page's address.
export function serve(dir, port = 0) {
    const root = resolve(dir);
    const server = createServer(async (request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            // A malformed escape or address: the request's fault, not the server's end.
            response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
            return;
        }
        const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
        const found = file.startsWith(root + sep) && (await stat(file).catch(() => null));
        if (!found || !found.isFile()) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
            return;
        }
        response.writeHead(200, {
            "Content-Type": kTypes[extname(file)] ?? "text/plain; charset=utf-8",
            "Content-Length": found.size,
            "Cache-Control": "no-cache",
        });
        createReadStream(file).pipe(response);
    });
    return new Promise((done, fail) => {
        server.once("error", fail);
        server.listen(port, "127.0.0.1", () => {
            done({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [dir, port] = process.argv.slice(2);
    if (!dir) {
        console.error("usage: node web/serve.mjs DIR [PORT]");
        process.exit(2);
    }
    const { url } = await serve(dir, Number(port ?? 8000));
    console.log(`Orrery's page: ${url} (Ctrl+C stops the server)`);
}
