// The page is the window's second face. The module brings the behaviour and the scene's
// pixels; the page takes over the controls the build wrote from the design table, carries the
// user's clicks and the browser's timers in, and shows what the module changes: captions, the
// client height, the reports and the frames. Its script is in ES modules, which the build
// bundles into one classic script (a page opened from disk may load no module): pagina.js (the
// start) and what it imports, controlli.js (the controls taken over), disposizione.js (the
// window fitted to the screen), ingrandimento.js (a larger view on request), rapporto.js (the
// reports), lettore.js (what a screen reader is told), ponte.js (what the module calls) and
// this file (what they share).

// Measuring hooks, empty in the page users get: the folder the tests and the benchmark use
// adds misure.js before the page's script, which fills them, as the desktop's measuring build
// does.
export const misura = globalThis.BilurnaMisura || {
    scatto(esegui) {
        esegui();
    },
    rapporto() {},
    fotogramma() {},
    pronto() {},
};

// The page's state, shared by its parts.
export const stato = {
    controlli: new Map(), // designer name → element
    modulo: null,
    progetto: null,
    tela: null, // the scene's canvas
    contesto: null, // its 2-D context, which shows the module's frames
};

export const margine = 8; // CSS px of page around the window, where there is room for it

export function Px(valore) {
    return `${valore}px`;
}

// A designed length at the window's scale.
export function S(valore) {
    return `calc(var(--s) * ${valore}px)`;
}

export function Colloca(elemento, left, top) {
    elemento.style.left = S(left);
    elemento.style.top = S(top);
}
