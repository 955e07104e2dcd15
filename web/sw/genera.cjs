'use strict';

// Writes the web edition's service worker into the folder of static files: Workbox's precache
// of every file in it, each with a revision taken from its content, bundled by rollup with
// Workbox's runtime (lavoratore.js), so that the folder needs nothing from anywhere else.
// Usage: node genera.cjs FOLDER (with workbox-build, rollup and its plugins on NODE_PATH).
const fs = require('fs');
const path = require('path');
const { getManifest } = require('workbox-build');
const { rollup } = require('rollup');
const { nodeResolve } = require('@rollup/plugin-node-resolve');
const replace = require('@rollup/plugin-replace');
const terser = require('@rollup/plugin-terser');

// The files index.html and the web manifest load carry their revision in their address
// (web/scrivi_pagina.cjs): the precache keeps them under that address with no revision of its
// own, so that Workbox takes them from the browser's cache, where the page has just put them,
// instead of fetching them again. An address that names its content can never be stale. Every
// other file (index.html, the licences) keeps its revision, and the worker asks the server
// whether the browser's copy is still the file (lavoratore.js).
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
    const { manifestEntries, count, warnings } = await getManifest({
        globDirectory: cartella,
        globPatterns: ['**/*'],
        // The worker itself, and the module's WebAssembly as base64, which only a page opened
        // from disk loads.
        globIgnores: ['sw.js', 'bilurna-wasm.js'],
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
        return;
    }
    const pacchetto = await rollup({
        input: path.join(__dirname, 'lavoratore.js'),
        plugins: [
            nodeResolve({ modulePaths: (process.env.NODE_PATH || '').split(path.delimiter) }),
            replace({
                preventAssignment: true,
                values: {
                    'process.env.NODE_ENV': JSON.stringify('production'),
                    'self.__WB_MANIFEST': JSON.stringify(manifestEntries),
                },
            }),
            terser({ format: { comments: false } }),
        ],
    });
    await pacchetto.write({ file: path.join(cartella, 'sw.js'), format: 'iife' });
    await pacchetto.close();
    console.log(`sw.js: ${count} files kept`);
}

Genera(path.resolve(process.argv[2])).catch((errore) => {
    console.error(errore);
    process.exitCode = 1;
});
