"use strict";
// Served over HTTPS or from localhost, the page keeps its files with a service worker (sw.js),
// which lets it load again without the network; from a file there is none to keep.

if ("serviceWorker" in navigator && window.isSecureContext && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((error) => {
        console.info(`orrery: the page is not kept for use offline (${error.message})`);
    });
}
