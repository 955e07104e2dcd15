'use strict';

// Shrinks the page's scripts and style sheet in the folder, as they are sent: terser (which
// comes with workbox-build, from the same lock) for the scripts; comments and spacing out of
// the style sheet. The sources in web/pagina/ stay as written.
// Usage: node riduci.cjs FILE... (with workbox-build's modules on NODE_PATH).
const fs = require('fs');
const { minify } = require('terser');

// The sheet has no strings or URLs: comments and the spacing around its punctuation can go.
function RiduciCss(testo) {
    return testo
        .replace(/\/\*[\s\S]*?\*\//g, '')
        .replace(/\s+/g, ' ')
        .replace(/\s*([{};,>])\s*/g, '$1')
        .replace(/:\s+/g, ':')
        .replace(/;}/g, '}')
        .trim();
}

async function Riduci(file) {
    const testo = fs.readFileSync(file, 'utf8');
    if (file.endsWith('.css')) {
        fs.writeFileSync(file, `${RiduciCss(testo)}\n`);
        return;
    }
    const { code } = await minify(testo, { ecma: 2020 });
    fs.writeFileSync(file, `${code}\n`);
}

(async () => {
    for (const file of process.argv.slice(2)) {
        await Riduci(file);
    }
})().catch((errore) => {
    console.error(errore);
    process.exitCode = 1;
});
