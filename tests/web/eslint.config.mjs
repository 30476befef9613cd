// The project's JavaScript under eslint's recommended rules (scripts/lint.sh runs it): the page's
// scripts in the browser and its service worker; the server, the build's bundle step, the
// browser test and the speed script in node, whose functions handed to the page (or its worker)
// run in the browser.
import js from "@eslint/js";

const browser = {
    atob: "readonly",
    cancelAnimationFrame: "readonly",
    clearTimeout: "readonly",
    console: "readonly",
    document: "readonly",
    DOMParser: "readonly",
    fetch: "readonly",
    ImageData: "readonly",
    location: "readonly",
    MutationObserver: "readonly",
    navigator: "readonly",
    performance: "readonly",
    requestAnimationFrame: "readonly",
    setTimeout: "readonly",
    URL: "readonly",
    window: "readonly",
};

export default [
    js.configs.recommended,
    {
        files: ["web/page.js", "web/layout.js", "web/offline.js"],
        languageOptions: {
            sourceType: "script",
            // The module's factory comes from orrery.js.
            globals: { ...browser, createOrrery: "readonly" },
        },
    },
    {
        // In the page as one file, the script that hands the factory the module's bytes.
        files: ["web/single.js"],
        languageOptions: { sourceType: "script", globals: { ...browser, createOrrery: "writable" } },
    },
    {
        files: ["web/sw.js"],
        languageOptions: {
            sourceType: "script",
            globals: { caches: "readonly", fetch: "readonly", Promise: "readonly", Request: "readonly", self: "readonly" },
        },
    },
    {
        files: ["**/*.mjs"],
        languageOptions: {
            sourceType: "module",
            globals: { ...browser, Buffer: "readonly", process: "readonly", Form1: "readonly", caches: "readonly" },
        },
    },
];
