'use strict';

// The page's script and style sheet as they are sent: the script's ES modules bundled by rollup
// into one classic script (a page opened from disk may load no module), lowered by Babel to the
// oldest browsers the page supports (the browserslist of web/package.json) and shrunk by
// terser; the sheet parsed and shrunk by lightningcss for the same browsers. The sources in
// web/pagina/ stay as written. Then the checks: every script the page loads against those
// browsers' syntax and built-ins (es-check), the sheet against their CSS (doiuse); anything
// above them fails the build.
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { babel } = require('@rollup/plugin-babel');
const browserslist = require('browserslist');
const doiuse = require('doiuse');
const { browserslistToTargets, transform } = require('lightningcss');
const postcss = require('postcss');
const { rollup } = require('rollup');
const terser = require('@rollup/plugin-terser');
const { minify } = require('terser');

// The browsers the page supports, from its one list; the page's sources may be a copy
// elsewhere (the tests build a changed page), so the list is read from beside this file.
const Browser = require('./package.json').browserslist;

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
    const pacchetto = await rollup({
        input: ingresso,
        onwarn: Avviso,
        plugins: [
            babel({
                babelHelpers: 'bundled',
                babelrc: false,
                configFile: false,
                browserslistConfigFile: false,
                presets: [['@babel/preset-env', { targets: Browser, bugfixes: true }]],
            }),
        ],
    });
    try {
        await pacchetto.write({
            file,
            format: 'iife',
            plugins: [terser({ ecma: 2017, format: { comments: false } })],
        });
    } finally {
        await pacchetto.close();
    }
}

// The page's first script, already written for every browser (ES5), only shrunk.
async function ComponiPrimoScript(sorgente, file) {
    const { code } = await minify(fs.readFileSync(sorgente, 'utf8'), {
        ecma: 5,
        format: { comments: false },
    });
    fs.writeFileSync(file, `${code}\n`);
}

// A style sheet's text, shrunk for the supported browsers, into `file`.
function ComponiFoglio(testo, file) {
    const { code, warnings } = transform({
        filename: path.basename(file),
        code: Buffer.from(testo),
        minify: true,
        targets: browserslistToTargets(browserslist(Browser)),
    });
    if (warnings.length > 0) {
        throw new Error(`lightningcss: ${warnings.map((a) => a.message).join('; ')}`);
    }
    fs.writeFileSync(file, `${code}\n`);
}

// The scripts against the supported browsers: their syntax and the ES built-ins they use.
// `primo`, the first script the page loads, at ES5; each of `gruppi` ({ file, dati }) at the
// browsers' level, but for the built-ins `dati` names, which the scripts are given before they
// use them: `globalThis` by the first script, for the page's other scripts; Promise.allSettled
// by the worker itself.
function ControllaScript(primo, gruppi) {
    const esCheck = path.join(path.dirname(require.resolve('es-check')), 'cli', 'index.js');
    const esegui = (argomenti) =>
        execFileSync(process.execPath, [esCheck, ...argomenti, '--noColor', '--noCache'], {
            stdio: ['ignore', 'pipe', 'pipe'],
        });
    try {
        esegui(['es5', primo, '--checkFeatures']);
        for (const { file, dati } of gruppi) {
            esegui([
                'checkBrowser',
                ...file,
                '--checkFeatures',
                `--browserslistQuery=${Browser.join(', ')}`,
                `--ignore=${dati.join(',')}`,
            ]);
        }
    } catch (errore) {
        throw new Error(`es-check: ${errore.stdout}${errore.stderr}`);
    }
}

// What of the sheet the supported browsers lack, as doiuse reads it, outside the rules kept
// for the browsers that pass their @supports (the fallbacks before them are what the others
// use). Two findings are known, for parts of a feature the sheet does not use: overflow's
// two-value form and the gradients' interpolation hints; printing's exact colours are a wish
// a browser may ignore. Anything else fails the build.
const Ignorati = ['css-overflow', 'css-gradients', 'css-color-adjust'];
function ControllaFoglio(file) {
    const foglio = postcss.parse(fs.readFileSync(file, 'utf8'), { from: file });
    foglio.walkAtRules('supports', (regola) => regola.remove());
    const trovati = [];
    postcss([
        doiuse({
            browsers: Browser,
            ignore: Ignorati,
            onFeatureUsage: (uso) => trovati.push(uso.message),
        }),
    ]).process(foglio, { from: file }).css;
    if (trovati.length > 0) {
        throw new Error(`doiuse: ${trovati.join('\n')}`);
    }
}

module.exports = {
    Browser,
    ComponiFoglio,
    ComponiPrimoScript,
    ComponiScript,
    ControllaFoglio,
    ControllaScript,
};
