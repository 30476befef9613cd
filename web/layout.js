"use strict";
// Fits the form to the browser's viewport. Where the viewport holds the whole form, the form is
// shown 1:1 as it is laid out; where it does not, the whole form is scaled down until it fits,
// its controls where they were, so that every one stays in view and can be clicked or tapped.

(() => {
    const root = document.documentElement;

    /// The paint box's pixels are repeated whole where each takes one or more device pixels; below
    /// that the browser averages them, as a nearest pixel would drop whole rows, and with them
    /// the belt's smallest discs and the discs' one-pixel outlines.
    function fit(form) {
        const scale = Math.min(1, root.clientWidth / form.offsetWidth, root.clientHeight / form.offsetHeight);
        const scaled = scale < 1;
        form.style.transform = scaled ? `scale(${scale})` : "";
        // A transform leaves the form's box as it was: the margins take off what it no longer
        // covers, so the page is no larger than the scaled form.
        form.style.marginRight = scaled ? `${(scale - 1) * form.offsetWidth}px` : "";
        form.style.marginBottom = scaled ? `${(scale - 1) * form.offsetHeight}px` : "";
        form.classList.toggle("smooth", scale * window.devicePixelRatio < 1);
    }

    let form = null;
    const refit = () => {
        form ??= document.querySelector(".form");
        if (form?.isConnected) fit(form);
    };
    // The form is made once the module is loaded; the viewport changes with the window, a turned
    // phone, or the page's zoom, which changes the device pixel ratio too.
    new MutationObserver(refit).observe(document.body, { childList: true });
    window.addEventListener("resize", refit);
})();
