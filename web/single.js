"use strict";
// In the page made as one file: the module's WebAssembly comes from the file itself, written in
// base64 into the element #orrery-wasm, as a browser refuses to fetch a file from a file URL.

createOrrery = ((make) => (options = {}) => {
    const text = atob(document.getElementById("orrery-wasm").textContent.trim());
    const wasmBinary = new Uint8Array(text.length);
    for (let at = 0; at < text.length; ++at) wasmBinary[at] = text.charCodeAt(at);
    return make({ ...options, wasmBinary });
})(createOrrery);
