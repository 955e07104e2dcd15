'use strict';

// Writes the web edition's service worker into the folder of static files: Workbox's precache
// of every file in it, each with a revision taken from its content, bundled by rollup with
// Workbox's runtime (lavoratore.js), so that the folder needs nothing from anywhere else.
const path = require('path');
const { getManifest } = require('workbox-build');
const { rollup } = require('rollup');
const { nodeResolve } = require('@rollup/plugin-node-resolve');
const replace = require('@rollup/plugin-replace');
const terser = require('@rollup/plugin-terser');

// The files index.html and the web manifest load carry their revision in their address:
// `revisioni` (file → revision) as web/scrivi_pagina.cjs wrote them. The precache keeps them
// under that address with no revision of its own, so that Workbox takes them from the browser's
// cache, where the page has just put them, instead of fetching them again. An address that
// names its content can never be stale. Every other file (index.html, the licences) keeps its
// revision, and the worker asks the server whether the browser's copy is still the file
// (lavoratore.js).
async function GeneraLavoratore(cartella, revisioni) {
    const { manifestEntries, count, warnings } = await getManifest({
        globDirectory: cartella,
        globPatterns: ['**/*'],
        // The worker itself, and the module's other forms, which a page loads only where the
        // .wasm cannot serve: its WebAssembly as base64 and the module as JavaScript.
        globIgnores: ['sw.js', 'bilurna-wasm.js', 'bilurna-js.js'],
        // The module and the fonts travel as scripts of a few hundred kilobytes.
        maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
        manifestTransforms: [
            (voci) => ({
                manifest: voci.map((voce) => {
                    const revisione = revisioni.get(voce.url);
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
    if (warnings.length > 0) {
        throw new Error(`sw.js: ${warnings.join('; ')}`);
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
    console.log(`${path.basename(cartella)}/sw.js: ${count} files kept`);
}

module.exports = { GeneraLavoratore };
