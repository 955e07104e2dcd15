'use strict';

// Firefox for the page's tests (web/test/banco/motori.py): one Firefox driven over WebDriver BiDi
// by puppeteer-core, taking one command a line as JSON on stdin and answering each on stdout, so
// that the same Python tests run in Chromium, Firefox and WebKit. puppeteer-core comes from the
// web build's npm folder (NODE_PATH); it never downloads a browser of its own.
const readline = require('readline');
const puppeteer = require('puppeteer-core');

let browser = null;
let pagina = null;
const errori = [];

const comandi = {
    // Headful: a headless Firefox never holds the focus, and keys on a focused button are lost.
    async avvia({ eseguibile, preferenze }) {
        browser = await puppeteer.launch({
            browser: 'firefox',
            protocol: 'webDriverBiDi',
            executablePath: eseguibile,
            headless: false,
            defaultViewport: null,
            extraPrefsFirefox: preferenze,
            args: ['--width=2200', '--height=1400'],
        });
        pagina = (await browser.pages())[0];
        pagina.on('console', (messaggio) => {
            if (messaggio.type() === 'error') {
                errori.push(messaggio.text());
            }
        });
        pagina.on('pageerror', (errore) => errori.push(String(errore)));
        return browser.process().pid;
    },
    async vista({ larghezza, altezza, densita }) {
        await pagina.setViewport({ width: larghezza, height: altezza, deviceScaleFactor: densita });
    },
    async prima({ codice }) {
        return (await pagina.evaluateOnNewDocument(codice)).identifier;
    },
    async togliPrima({ identificatore }) {
        await pagina.removeScriptToEvaluateOnNewDocument(identificatore);
    },
    async vai({ indirizzo }) {
        await pagina.goto(indirizzo, { waitUntil: 'load', timeout: 120000 });
    },
    async ricarica() {
        await pagina.reload({ waitUntil: 'load', timeout: 120000 });
    },
    // An expression evaluated in the page; a promise is awaited.
    async valuta({ espressione }) {
        const valore = await pagina.evaluate(espressione);
        return valore === undefined ? null : valore;
    },
    async clic({ selettore }) {
        await pagina.click(selettore);
    },
    async tasti({ selettore, tasti }) {
        if (selettore) {
            await pagina.focus(selettore);
        }
        for (const tasto of tasti) {
            await pagina.keyboard.press(tasto);
        }
    },
    async titolo() {
        return pagina.title();
    },
    async indirizzo() {
        return pagina.url();
    },
    async errori() {
        return errori.splice(0);
    },
    async foto({ percorso, selettore }) {
        const bersaglio = selettore ? await pagina.$(selettore) : pagina;
        await bersaglio.screenshot({ path: percorso });
    },
    async chiudi() {
        await browser.close();
    },
};

const righe = readline.createInterface({ input: process.stdin });
let coda = Promise.resolve();
righe.on('line', (riga) => {
    coda = coda.then(async () => {
        const { comando, argomenti } = JSON.parse(riga);
        let risposta;
        try {
            risposta = { valore: await comandi[comando](argomenti || {}) };
        } catch (errore) {
            risposta = { errore: String((errore && errore.stack) || errore) };
        }
        process.stdout.write(`${JSON.stringify(risposta)}\n`);
    });
});
righe.on('close', () => {
    coda.then(() => (browser ? browser.close() : null)).finally(() => process.exit(0));
});
