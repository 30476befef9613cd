"use strict";
// The page's service worker: it keeps the page's files in a cache of this build's, answers the
// page's requests from it, and so the page loads again with the network off. A new build names a
// new cache (the build writes its files' hash into kBuild), which replaces the old one.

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
    event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    const others = caches.keys().then((names) =>
        Promise.all(names.filter((name) => name.startsWith("orrery-") && name !== kCache).map((name) => caches.delete(name))),
    );
    event.waitUntil(others.then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(
        caches.open(kCache).then((cache) => cache.match(event.request)).then((kept) => kept ?? fetch(event.request)),
    );
});
