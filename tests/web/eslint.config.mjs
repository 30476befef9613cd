// The project's JavaScript under eslint's recommended rules (scripts/lint.sh runs it): the page's
// script in the browser, the server, the browser test and the speed script in node, whose
// functions handed to the page run in the browser.
import js from "@eslint/js";

const browser = {
    cancelAnimationFrame: "readonly",
    clearTimeout: "readonly",
    console: "readonly",
    document: "readonly",
    ImageData: "readonly",
    performance: "readonly",
    requestAnimationFrame: "readonly",
    setTimeout: "readonly",
    URL: "readonly",
    window: "readonly",
};

export default [
    js.configs.recommended,
    {
        files: ["web/page.js"],
        languageOptions: {
            sourceType: "script",
            // The module's factory comes from orrery.js.
            globals: { ...browser, createOrrery: "readonly" },
        },
    },
    {
        files: ["**/*.mjs"],
        languageOptions: {
            sourceType: "module",
            globals: { ...browser, process: "readonly", Form1: "readonly" },
        },
    },
];
