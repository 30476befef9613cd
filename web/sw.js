"use strict";
// The page's service worker: it keeps the page's files in a cache of this build's, answers the
// page's requests from it, and so the page loads again with the network off. A new build names a
// new cache (the build writes its files' hash into kBuild), which replaces the old one. A new
// worker waits until no page of the one before is open: each page is answered by one worker, from
// one build's cache, from its first file to its last (one still loading never gets one build's
// script and another's module); a new build takes over once every page of the old one is closed.

const kBuild = "unbuilt";
const kCache = `orrery-${kBuild}`;
const kFiles = [
    "./",
    "index.html",
    "style.css",
    "layout.js",
    "offline.js",
    "page.js",
    "orrery.js",
    "orrery.wasm",
    "LiberationSans-Regular.woff2",
    "orrery.webmanifest",
    "icon.svg",
    "icon-192.png",
    "icon-512.png",
];

self.addEventListener("install", (event) => {
    // Every file of the build, fetched anew, or the worker is not installed.
    const files = kFiles.map((file) => new Request(file, { cache: "reload" }));
    event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
    const others = caches.keys().then((names) =>
        Promise.all(names.filter((name) => name.startsWith("orrery-") && name !== kCache).map((name) => caches.delete(name))),
    );
    event.waitUntil(others);
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(
        caches.open(kCache).then((cache) => cache.match(event.request)).then((kept) => kept ?? fetch(event.request)),
    );
});
