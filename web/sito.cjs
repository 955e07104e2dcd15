'use strict';

// The web edition's own files in the folder(s) web/sito.cmake has filled with the module, the
// fonts and the icons: the page's script and style sheet, the design table as a script, then in
// each folder the page, its manifest and the service worker. The measuring folder is the users'
// one with the measuring hooks added, so everything but the page and the worker, which name the
// hooks, is made once. Last, the users' scripts and sheet checked against the browsers the page
// supports.
// Usage: node sito.cjs PROGETTO_JSON PAGINA SITO [SITO_MISURE MISURE_JS]
// (with the web build's npm packages, web/package.json, on NODE_PATH).
const fs = require('fs');
const path = require('path');
const {
    ComponiFoglio,
    ComponiPrimoScript,
    ComponiScript,
    ControllaFoglio,
    ControllaScript,
} = require('./componi.cjs');
const { Luoghi, ScriviPagina } = require('./scrivi_pagina.cjs');
const { GeneraLavoratore } = require('./sw/genera.cjs');

async function Sito(fileProgetto, pagina, sito, sitoMisure, misure) {
    const testoProgetto = fs.readFileSync(fileProgetto, 'utf8');
    const progetto = JSON.parse(testoProgetto);
    await ComponiScript(path.join(pagina, 'pagina.js'), path.join(sito, 'pagina.js'));
    // The first script, which every browser must be able to read.
    await ComponiPrimoScript(path.join(pagina, 'requisiti.js'), path.join(sito, 'requisiti.js'));
    const foglio = fs.readFileSync(path.join(pagina, 'stile.css'), 'utf8') + Luoghi(progetto);
    ComponiFoglio(foglio, path.join(sito, 'stile.css'));
    // The table itself, for the page to lay the window out before the module has loaded: a
    // script of its own (JSON is a JavaScript literal), which the page names by its revision and
    // the browser keeps, rather than a block inside index.html, which the worker asks the server
    // about again (and a server that cannot answer "not modified" sends again whole).
    fs.writeFileSync(
        path.join(sito, 'progetto.js'),
        `globalThis.BilurnaProgetto = ${testoProgetto.trim()};\n`,
    );
    const cartelle = [[sito, null]];
    if (sitoMisure) {
        fs.rmSync(sitoMisure, { recursive: true, force: true });
        fs.cpSync(sito, sitoMisure, { recursive: true });
        fs.copyFileSync(misure, path.join(sitoMisure, 'misure.js'));
        cartelle.push([sitoMisure, 'misure.js']);
    }
    for (const [cartella, scriptMisure] of cartelle) {
        const revisioni = ScriviPagina(progetto, pagina, cartella, scriptMisure);
        await GeneraLavoratore(cartella, revisioni);
    }
    // What users get, against the browsers the page supports (the measuring hooks are the
    // tests' own).
    const nel = (file) => path.join(sito, file);
    const js = ['pagina.js', 'progetto.js', 'caratteri.js', 'bilurna-wasm.js', 'bilurna.js'];
    ControllaScript(nel('requisiti.js'), [
        { file: js.map(nel), dati: ['globalThis'] },
        { file: [nel('sw.js')], dati: ['PromiseAllSettled'] },
    ]);
    ControllaFoglio(path.join(sito, 'stile.css'));
}

const [fileProgetto, pagina, sito, sitoMisure, misure] = process.argv.slice(2);
Sito(fileProgetto, pagina, sito, sitoMisure, misure).catch((errore) => {
    console.error(errore);
    process.exitCode = 1;
});
