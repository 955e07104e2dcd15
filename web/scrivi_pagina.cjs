'use strict';

// Writes the page's index.html and web manifest from their templates and the design table, as
// the module exports it (the JSON that web/stampa_progetto prints): the program's name and the
// system colours come from the table itself, nothing of the design is written twice. Also the
// window's places, for the style sheet.
// Run last but the service worker: each file the page loads is named with its content's
// revision (@url:FILE@ gives FILE?v=REVISION; the manifest's icons too), the very address the
// worker's precache keeps it under, so the worker can take it from the browser's cache instead
// of fetching it again.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// Workbox's revision of a file (an MD5 of its content), shortened.
function Revisione(cartella, file) {
    const md5 = crypto.createHash('md5').update(fs.readFileSync(path.join(cartella, file)));
    return md5.digest('hex').slice(0, 12);
}

function Html(testo) {
    return String(testo)
        .replace(/&/g, '&amp;')
        .replace(/</g, '&lt;')
        .replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;');
}

function Elemento(tag, attributi, contenuto = null) {
    const testo = Object.entries(attributi)
        .filter(([, valore]) => valore !== null && valore !== undefined && valore !== false)
        .map(([nome, valore]) => (valore === true ? ` ${nome}` : ` ${nome}="${Html(valore)}"`))
        .join('');
    return contenuto === null ? `<${tag}${testo}>` : `<${tag}${testo}>${contenuto}</${tag}>`;
}

// One control as the page shows it before the module starts: the element, its attributes and
// its default text.
function Controllo(c, progetto) {
    const comuni = { id: c.nome, hidden: !c.mostrato };
    const titolo = c.nome === progetto.titolo ? ' titolo' : '';
    const aCapo = c.nome === progetto.etichettaACapo ? ' a-capo' : '';
    const nome = { 'aria-label': c.nomeAccessibile };
    if (c.tipo === 'campo') {
        return Elemento('input', {
            type: 'text',
            class: 'campo',
            value: c.testo,
            spellcheck: 'false',
            autocomplete: 'off',
            autocapitalize: 'off',
            inputmode: 'text',
            ...comuni,
            ...nome,
        });
    }
    if (c.tipo === 'pulsante') {
        return Elemento(
            'button',
            { type: 'button', class: 'pulsante', ...comuni, ...nome },
            Html(c.testo),
        );
    }
    // A panel figure shows the design's abbreviations and full stops; a screen reader says its
    // words (aria-label, from the module), which only a role of its own may carry.
    const figura = progetto.pannello.ordine.includes(c.nome) ? { role: 'img' } : {};
    return Elemento(
        c.campo ? 'label' : 'span',
        { class: `etichetta${titolo}${aCapo}`, for: c.campo, ...comuni, ...figura, ...nome },
        Html(c.testo),
    );
}

// The document's order is the designed tab order, which differs from the visual one: each
// field and button at its turn, a label just before the field it names (a field's labels all
// before it, wherever the table lists them), any other label with the control that follows it
// in the table. Every control keeps its designed place.
function OrdineDelDocumento(elenco) {
    const turno = new Map(elenco.map((c) => [c.nome, c.tabOrder]));
    const chiavi = [];
    let seguente = Infinity;
    for (let i = elenco.length - 1; i >= 0; --i) {
        const c = elenco[i];
        if (c.tabOrder >= 0) {
            seguente = c.tabOrder;
        } else if (c.campo) {
            seguente = turno.get(c.campo);
        }
        chiavi[i] = seguente;
    }
    return elenco
        .map((c, i) => ({ c, i, chiave: chiavi[i], controllo: c.tabOrder >= 0 ? 1 : 0 }))
        .sort((a, b) => a.chiave - b.chiave || a.controllo - b.controllo || a.i - b.i)
        .map((voce) => voce.c);
}

// The window's markup: the scene, the group box with its captions, fields and buttons, and the
// panel's labels, in the document's order.
function Finestra(progetto) {
    const ordinati = OrdineDelDocumento(progetto.controlli);
    // The scene's words (ponte.js writes them) are its description, which a screen reader
    // reads with the image; hidden, they are not read a second time as the page's text.
    const righe = [
        Elemento('canvas', {
            id: 'Image3',
            role: 'img',
            'aria-label': progetto.testoScena,
            'aria-describedby': 'DescrizioneScena',
        }, ''),
        Elemento('p', { id: 'DescrizioneScena', hidden: true }, ''),
    ];
    const gruppo = ordinati.filter((c) => c.nelGruppo).map((c) => Controllo(c, progetto));
    righe.push(
        Elemento(
            'div',
            { id: 'DatiIniziali', role: 'group', 'aria-labelledby': progetto.titolo },
            `\n${gruppo.map((r) => `    ${r}`).join('\n')}\n  `,
        ),
    );
    // The collision panel's labels, no tab stops, follow every other control: a named group
    // with a heading only a screen reader sees, each speed before its direction.
    const delPannello = new Set(progetto.pannello.ordine);
    for (const c of ordinati.filter((d) => !d.nelGruppo && !delPannello.has(d.nome))) {
        righe.push(Controllo(c, progetto));
    }
    const perNome = new Map(progetto.controlli.map((c) => [c.nome, c]));
    const pannello = [
        Elemento(
            'h2',
            { id: 'PannelloTitolo', class: 'solo-lettore' },
            Html(progetto.pannello.nome),
        ),
        ...progetto.pannello.ordine.map((nome) => Controllo(perNome.get(nome), progetto)),
    ];
    righe.push(
        Elemento(
            'div',
            { id: 'Pannello', role: 'group', 'aria-labelledby': 'PannelloTitolo', hidden: true },
            `\n${pannello.map((r) => `    ${r}`).join('\n')}\n  `,
        ),
    );
    // The window's events, said politely (lettore.js).
    righe.push(
        Elemento(
            'div',
            { id: 'Annunci', class: 'solo-lettore', role: 'status', 'aria-live': 'polite' },
            '',
        ),
    );
    return righe.map((r) => `  ${r}`).join('\n');
}

// The designed places and sizes at the window's scale --s, as the page lays the whole window
// out: a style sheet, as a server's Content-Security-Policy may refuse style attributes.
function Luoghi(progetto) {
    const S = (valore) => `calc(var(--s) * ${valore}px)`;
    const regola = (selettore, proprieta) =>
        `${selettore}{${Object.entries(proprieta)
            .map(([nome, valore]) => `${nome}:${S(valore)}`)
            .join(';')}}`;
    const rettangolo = (r) => ({ left: r.left, top: r.top, width: r.width, height: r.height });
    const regole = [
        regola('#Form1', { width: progetto.larghezzaClient, height: progetto.altezzaClient }),
        regola('#Image3', rettangolo(progetto.image3)),
        regola('#DatiIniziali', rettangolo(progetto.gruppo)),
    ];
    for (const c of progetto.controlli) {
        const r = rettangolo(c);
        if (c.tipo === 'etichetta' && c.nome !== progetto.etichettaACapo) {
            delete r.width;
        }
        if (c.nome === progetto.titolo) {
            r['font-size'] = progetto.carattereTitolo;
        }
        regole.push(regola(`#${c.nome}`, r));
    }
    return (
        '\n/* The window\'s places and sizes, written by the build from the design table. */\n' +
        `${regole.join('\n')}\n`
    );
}

// Writes index.html and the manifest into `cartella`, where every file they load already is;
// `scriptMisure`, when given, is loaded before the page's script (the tests' and benchmark's
// folder). Returns the revision of each file they name (file → revision), for the worker.
function ScriviPagina(progetto, modelli, cartella, scriptMisure) {
    const revisioni = new Map();
    const Indirizzo = (file) => {
        const revisione = Revisione(cartella, file);
        revisioni.set(file, revisione);
        return `${file}?v=${revisione}`;
    };
    const valori = {
        Finestra: Finestra(progetto),
        NomeProgramma: progetto.nomeProgramma,
        clInactiveBorder: progetto.colori.clInactiveBorder,
        clBtnFace: progetto.colori.clBtnFace,
        ScriptMisure: scriptMisure
            ? `<script src="${Indirizzo(scriptMisure)}"></script>\n`
            : '',
    };
    // The manifest first: the page names it by its revision too.
    for (const nome of ['manifest.webmanifest', 'index.html']) {
        const modello = fs.readFileSync(path.join(modelli, `${nome}.in`), 'utf8');
        const testo = modello.replace(/@([\w:.-]+)@/g, (intero, chiave) => {
            if (chiave.startsWith('url:')) {
                return Indirizzo(chiave.slice(4));
            }
            if (!(chiave in valori)) {
                throw new Error(`${nome}.in: @${chiave}@ is not known`);
            }
            return valori[chiave];
        });
        // The templates' comments are for their readers, not for the browser.
        fs.writeFileSync(path.join(cartella, nome), testo.replace(/<!--[\s\S]*?-->\n/g, ''));
    }
    return revisioni;
}

module.exports = { Luoghi, ScriviPagina };
