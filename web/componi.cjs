'use strict';

// The page's script and style sheet as they are sent: the script's ES modules bundled by rollup
// into one classic script (a page opened from disk may load no module), shrunk by terser; the
// sheet parsed and shrunk by lightningcss. The sources in web/pagina/ stay as written. Both
// tools take a list of browsers to write for, which they do not have yet: they write the
// syntax of the sources.
const fs = require('fs');
const path = require('path');
const { rollup } = require('rollup');
const terser = require('@rollup/plugin-terser');
const { transform } = require('lightningcss');

// The page's parts import one another both ways (the fitting with the larger view, the report
// and the bridge); none calls another while the script loads, so the circles are harmless. Any
// other warning fails the build.
function Avviso(avviso) {
    if (avviso.code !== 'CIRCULAR_DEPENDENCY') {
        throw new Error(`rollup: ${avviso.message}`);
    }
}

// The script that starts at `ingresso` and everything it imports, as one file.
async function ComponiScript(ingresso, file) {
    const pacchetto = await rollup({ input: ingresso, onwarn: Avviso });
    try {
        await pacchetto.write({
            file,
            format: 'iife',
            plugins: [terser({ ecma: 2020, format: { comments: false } })],
        });
    } finally {
        await pacchetto.close();
    }
}

// A style sheet's text, shrunk, into `file`.
function ComponiFoglio(testo, file) {
    const { code, warnings } = transform({
        filename: path.basename(file),
        code: Buffer.from(testo),
        minify: true,
    });
    if (warnings.length > 0) {
        throw new Error(`lightningcss: ${warnings.map((a) => a.message).join('; ')}`);
    }
    fs.writeFileSync(file, `${code}\n`);
}

module.exports = { ComponiScript, ComponiFoglio };
