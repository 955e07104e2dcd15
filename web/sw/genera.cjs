'use strict';

// Writes the web edition's service worker into the folder of static files: Workbox's precache
// of every file in it, each with a revision taken from its content, and Workbox's runtime
// inlined, so that the folder needs nothing from anywhere else.
// Usage: node genera.cjs FOLDER (with workbox-build on NODE_PATH).
const fs = require('fs');
const path = require('path');
const { generateSW } = require('workbox-build');

// The files index.html and the web manifest load carry their revision in their address
// (web/scrivi_pagina.cjs): the precache keeps them under that address with no revision of its
// own, so that Workbox takes them from the browser's cache, where the page has just put them,
// instead of fetching them again. An address that names its content can never be stale. Every
// other file (index.html, the licences) keeps its revision and is fetched past the browser's
// cache.
function IndirizziDellaPagina(cartella) {
    const indirizzi = new Map();
    for (const file of ['index.html', 'manifest.webmanifest']) {
        const testo = fs.readFileSync(path.join(cartella, file), 'utf8');
        for (const [, nome, revisione] of testo.matchAll(/"([^"?]+)\?v=([0-9a-f]+)"/g)) {
            indirizzi.set(nome, revisione);
        }
    }
    return indirizzi;
}

async function Genera(cartella) {
    const indirizzi = IndirizziDellaPagina(cartella);
    const { count, size, warnings } = await generateSW({
        globDirectory: cartella,
        globPatterns: ['**/*'],
        // The module's WebAssembly as base64, which only a page opened from disk loads.
        globIgnores: ['bilurna-wasm.js'],
        swDest: path.join(cartella, 'sw.js'),
        inlineWorkboxRuntime: true,
        mode: 'production',
        sourcemap: false,
        // The cache is named after the app and the worker's scope: a copy in another folder of
        // the same server, or another app, keeps caches of its own.
        cacheId: 'bilurna',
        // Workbox would delete every precache whose name merely contains this scope, and so the
        // cache of a copy in a folder inside this one. Its precache removes the entries of
        // older versions from its own cache anyway.
        cleanupOutdatedCaches: false,
        // A new version takes over as soon as it has stored every file: the next opening runs
        // it. The page loads nothing after its start, so the running one is not disturbed.
        skipWaiting: true,
        clientsClaim: true,
        // index.html?classe=3B is index.html: a school may give each class its own link.
        ignoreURLParametersMatching: [/.*/],
        directoryIndex: 'index.html',
        // The module and the fonts travel as scripts of a few hundred kilobytes.
        maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
        manifestTransforms: [
            (voci) => ({
                manifest: voci.map((voce) => {
                    const revisione = indirizzi.get(voce.url);
                    if (revisione === undefined) {
                        return voce;
                    }
                    if (!voce.revision.startsWith(revisione)) {
                        throw new Error(`index.html loads ${voce.url} of another content`);
                    }
                    return { url: `${voce.url}?v=${revisione}`, revision: null };
                }),
                warnings: [],
            }),
        ],
    });
    for (const avviso of warnings) {
        console.error(`sw.js: ${avviso}`);
    }
    if (warnings.length > 0) {
        process.exitCode = 1;
    }
    console.log(`sw.js: ${count} files, ${size} bytes kept`);
}

Genera(path.resolve(process.argv[2])).catch((errore) => {
    console.error(errore);
    process.exitCode = 1;
});
