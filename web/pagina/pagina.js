// The page's start: the fonts, the window shown at once, then the module, the decimal separator
// and the clicks that waited for it; and the one line that says why a start failed. The
// entry of the page's script: its imports are the other parts, which the build bundles with it.
import { misura, stato } from './comune.js';
import { Adotta, Avviato } from './controlli.js';
import { AdattaCarattere, Disponi, SeguiDensita } from './disposizione.js';
import { faccia } from './ponte.js';
import { conDialog } from './rapporto.js';

const avviso = document.getElementById('Avviso');
const form1 = document.getElementById('Form1');

// One line on the page for each way the start can fail: what is wrong and what to do.
const avvisi = {
    fileMancanti: avviso.textContent,
    senzaDialog:
        'Questo browser non ha le finestre di dialogo (<dialog>): i messaggi di Bilurna ' +
        'compaiono in un riquadro della pagina.',
    altro:
        'Bilurna non è riuscita a partire in questo browser: aprirla con un browser ' +
        'aggiornato.',
};
function Avvisa(testo) {
    avviso.textContent = testo;
    avviso.classList.remove('file-mancanti');
    Disponi();
}
// The first script the page loads (requisiti.js) found the browser lacking and said so there:
// the page then starts nothing.
const senzaRequisiti = globalThis.BilurnaSenzaRequisiti === true;
if (!senzaRequisiti) {
    avviso.textContent = '';
}

function DaBase64(testo) {
    const binario = atob(testo);
    const byte = new Uint8Array(binario.length);
    for (let i = 0; i < binario.length; ++i) {
        byte[i] = binario.charCodeAt(i);
    }
    return byte.buffer;
}

// The fonts travel inside the page: a browser fetches no font file from a page opened
// from disk. Added at once, so that the first paint already uses them. A face the browser
// refuses is left out: the page then shows the system's sans-serif (the sheet's next family)
// and starts all the same.
function CaricaCaratteri() {
    if (typeof FontFace !== 'function' || !document.fonts) {
        return Promise.resolve();
    }
    const dati = globalThis.BilurnaCaratteri;
    const facce = [
        new FontFace('Liberation Sans', DaBase64(dati.regolare), { weight: 'normal' }),
        new FontFace('Liberation Sans', DaBase64(dati.grassetto), { weight: 'bold' }),
    ];
    for (const faccia of facce) {
        document.fonts.add(faccia);
    }
    return Promise.all(
        facce.map((faccia) =>
            faccia.load().catch((errore) => {
                document.fonts.delete(faccia);
                console.warn('Bilurna: carattere rifiutato', errore);
            }),
        ),
    );
}

// Where the module comes from. WebAssembly where the browser runs it: served, the .wasm file,
// compiled as it arrives, or where that file cannot be had (a filter's 403), the same bytes as
// base64 in a script, which is also what a page opened from disk loads, as it may fetch no
// file. Where WebAssembly is switched off (a browser without a JIT, a locked-down one) or
// refused, or none of its copies loads, the same module built to JavaScript: slower, and so
// fetched only then. A server's wrong type for the .wasm the module's loader handles itself,
// compiling the bytes instead of the stream.
function CaricaScript(indirizzo) {
    return new Promise((caricato, fallito) => {
        const script = document.createElement('script');
        script.src = indirizzo;
        script.onload = caricato;
        script.onerror = () => fallito(new FileMancante(indirizzo));
        document.body.append(script);
    });
}
class FileMancante extends Error {}
function ConWebAssembly() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
}
async function CreaModulo(opzioni) {
    const indirizzi = document.getElementById('Modulo').dataset;
    const servita = location.protocol === 'http:' || location.protocol === 'https:';
    const tentativi = [];
    if (ConWebAssembly()) {
        if (servita) {
            tentativi.push(['wasm', async () => ({ locateFile: () => indirizzi.wasm })]);
        }
        tentativi.push([
            'wasm-base64',
            async () => {
                if (webAssemblyVietato) {
                    throw new Error('WebAssembly refused by the Content-Security-Policy');
                }
                await CaricaScript(indirizzi.wasmDisco);
                return { wasmBinary: new Uint8Array(DaBase64(globalThis.BilurnaWasm)) };
            },
        ]);
    }
    tentativi.push([
        'js',
        async () => {
            await CaricaScript(indirizzi.js);
            return {};
        },
    ]);
    let ultimo = null;
    for (const [provenienza, origine] of tentativi) {
        try {
            // The factory is read once the script of this form has run: each defines its own.
            const proprie = await origine();
            const modulo = await globalThis.Bilurna({ ...opzioni, ...proprie });
            return { modulo, provenienza };
        } catch (errore) {
            console.warn(`Bilurna: module (${provenienza})`, errore);
            ultimo = errore;
        }
    }
    throw ultimo;
}

// The browser's language gives the decimal separator, whatever character it is. A tag
// `Intl` refuses ("C" under a C locale, "en_US") gives way to the browser's next language,
// and none at all to ".": only the separator depends on it, never the start.
function SeparatoreDecimale() {
    for (const lingua of [navigator.language, ...(navigator.languages || [])]) {
        let formato;
        try {
            formato = new Intl.NumberFormat(lingua);
        } catch (errore) {
            if (errore instanceof RangeError) {
                continue;
            }
            throw errore;
        }
        return Separatore(formato) || '.';
    }
    return '.';
}
// Safari before 13 cannot split a number into its parts: there the separator is what 1.5
// has between the digits of 1 and of 5, in the language's own digits.
function Separatore(formato) {
    if (typeof formato.formatToParts === 'function') {
        const parte = formato.formatToParts(1.5).find((p) => p.type === 'decimal');
        return parte && parte.value;
    }
    const intero = formato.format(1.5);
    return intero.slice(formato.format(1).length, intero.length - formato.format(5).length);
}

function RegistraApp() {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') {
        return; // opened from disk: no manifest, no service worker
    }
    const manifesto = document.createElement('link');
    manifesto.rel = 'manifest';
    manifesto.href = document.getElementById('Modulo').dataset.manifesto;
    document.head.append(manifesto);
    if ('serviceWorker' in navigator) {
        // The worker's files are checked on the network at every update, whatever the
        // server's caching says; its scope is this folder alone.
        navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((errore) => {
            console.warn('Bilurna: service worker', errore);
        });
    }
}

// A Content-Security-Policy without 'wasm-unsafe-eval' refuses to compile the module.
let webAssemblyVietato = false;
document.addEventListener('securitypolicyviolation', (evento) => {
    if (evento.blockedURI === 'wasm-eval') {
        webAssemblyVietato = true;
    }
});

// The window the build wrote, laid out and shown before the module loads, with the first
// field focused and its text selected (typing replaces the value): what the first paint
// shows. Its buttons wait for the module.
function Prepara() {
    if (!globalThis.BilurnaCaratteri || !globalThis.BilurnaProgetto) {
        return null;
    }
    const caratteri = CaricaCaratteri();
    stato.progetto = globalThis.BilurnaProgetto;
    Adotta();
    if (!conDialog) {
        Avvisa(avvisi.senzaDialog);
    }
    const primo = stato.controlli.get(stato.progetto.primoCampo);
    primo.focus({ preventScroll: true });
    primo.select();
    return caratteri;
}

// Once the window the build wrote has been painted: the module's WebAssembly, the manifest
// and the worker are fetched only then, so that on a slow network or phone their bytes and
// their compiling do not hold the window back. The browser's first contentful paint says so;
// where none is reported, ten frames drawn stand for it. A hidden page paints nothing and
// waits for nothing.
function DopoLaPittura() {
    if (document.visibilityState === 'hidden') {
        return Promise.resolve();
    }
    return new Promise((fatto) => {
        let dipinta = false;
        const fine = () => {
            dipinta = true;
            fatto();
        };
        const osservabili =
            typeof PerformanceObserver === 'function' && PerformanceObserver.supportedEntryTypes;
        if ((osservabili || []).includes('paint')) {
            new PerformanceObserver((elenco, osservatore) => {
                if (elenco.getEntriesByName('first-contentful-paint').length > 0) {
                    osservatore.disconnect();
                    fine();
                }
            }).observe({ type: 'paint', buffered: true });
        }
        let frame = 0;
        const conta = () => {
            if (dipinta) {
                return;
            }
            if (++frame < 10) {
                requestAnimationFrame(conta);
            } else {
                fine();
            }
        };
        requestAnimationFrame(conta);
    });
}

// The module, once the page has parsed it (it is loaded deferred, after the page is shown),
// takes the window over. What comes before the first wait runs at once.
async function Avvia() {
    const caratteri = Prepara();
    await new Promise((pronto) => {
        if (document.readyState === 'loading') {
            document.addEventListener('DOMContentLoaded', pronto, { once: true });
        } else {
            pronto();
        }
    });
    if (caratteri === null || typeof globalThis.Bilurna !== 'function') {
        form1.hidden = true;
        Avvisa(avvisi.fileMancanti);
        return;
    }
    await DopoLaPittura();
    RegistraApp();
    await caratteri;
    const { modulo, provenienza } = await CreaModulo({ faccia });
    // The module's face first, with the browser's decimal separator: the captions' size and
    // the screen's ratio are its own, and the window it then creates starts from them.
    const separatore = modulo.allocateUTF8(SeparatoreDecimale());
    modulo._bilurna_crea(separatore);
    modulo._free(separatore);
    stato.modulo = modulo;
    // Opaque, and so black until drawn: taken only now that the module draws the first frame.
    stato.contesto = stato.tela.getContext('2d', { alpha: false });
    AdattaCarattere();
    Disponi();
    modulo._bilurna_avvia();
    SeguiDensita();
    Avviato();
    misura.pronto(modulo, provenienza);
    globalThis.BilurnaModulo = modulo;
}

if (!senzaRequisiti) {
    Avvia().catch(NonPartita);
}
// Read by requisiti.js: this script ran to its end, and says itself whatever goes wrong next.
globalThis.BilurnaPagina = true;

function NonPartita(errore) {
    console.error('Bilurna:', errore);
    form1.hidden = true;
    if (errore instanceof FileMancante) {
        Avvisa(avvisi.fileMancanti);
        return;
    }
    Avvisa(avvisi.altro);
}
