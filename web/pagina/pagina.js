'use strict';

// The page's start: the fonts, the module, the controls, the decimal separator and the first
// focus; and the one line that says why a start failed. Loaded last of the page's scripts.
(function () {
    const P = globalThis.BilurnaPagina || {};
    const avviso = document.getElementById('Avviso');

    // One line on the page for each way the start can fail: what is wrong and what to do.
    const avvisi = {
        fileMancanti: avviso.textContent,
        webAssembly:
            "Il server vieta WebAssembly con la sua Content-Security-Policy: l'amministratore " +
            "deve permettere script-src 'self' 'wasm-unsafe-eval'.",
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
        if (P.Disponi) {
            P.Disponi();
        }
    }
    avviso.textContent = '';

    // The page's own parts, each of which adds itself to the namespace.
    function PartiPresenti() {
        const parti = ['Costruisci', 'Disponi', 'Ingrandimento', 'ApriRapporto', 'faccia'];
        return parti.every((nome) => nome in P);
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
    // from disk.
    async function CaricaCaratteri() {
        const dati = globalThis.BilurnaCaratteri;
        const facce = [
            new FontFace('Liberation Sans', DaBase64(dati.regolare), { weight: 'normal' }),
            new FontFace('Liberation Sans', DaBase64(dati.grassetto), { weight: 'bold' }),
        ];
        for (const faccia of facce) {
            document.fonts.add(await faccia.load());
        }
    }

    // The browser's language gives the decimal separator, whatever character it is. A tag
    // `Intl` refuses ("C" under a C locale, "en_US") gives way to the browser's next language,
    // and none at all to ".": only the separator depends on it, never the start.
    function SeparatoreDecimale() {
        for (const lingua of [navigator.language, ...(navigator.languages || [])]) {
            let parte;
            try {
                parte = new Intl.NumberFormat(lingua)
                    .formatToParts(1.5)
                    .find((p) => p.type === 'decimal');
            } catch (errore) {
                if (errore instanceof RangeError) {
                    continue;
                }
                throw errore;
            }
            return parte ? parte.value : '.';
        }
        return '.';
    }

    function RegistraApp() {
        if (location.protocol !== 'http:' && location.protocol !== 'https:') {
            return; // opened from disk: no manifest, no service worker
        }
        const manifesto = document.createElement('link');
        manifesto.rel = 'manifest';
        manifesto.href = 'manifest.webmanifest';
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

    async function Avvia() {
        if (
            typeof globalThis.Bilurna !== 'function' ||
            !globalThis.BilurnaCaratteri ||
            !PartiPresenti()
        ) {
            Avvisa(avvisi.fileMancanti);
            return;
        }
        if (!P.conDialog) {
            Avvisa(avvisi.senzaDialog);
        }
        RegistraApp();
        await CaricaCaratteri();
        const modulo = await globalThis.Bilurna({ faccia: P.faccia });
        P.modulo = modulo;
        P.progetto = JSON.parse(modulo.UTF8ToString(modulo._bilurna_progetto()));
        P.Costruisci();
        const separatore = modulo.allocateUTF8(SeparatoreDecimale());
        modulo._bilurna_avvia(separatore);
        modulo._free(separatore);
        P.SeguiDensita();
        // The first field takes the focus with its text selected: typing replaces the value.
        const primo = P.controlli.get(P.progetto.primoCampo);
        primo.focus({ preventScroll: true });
        primo.select();
        P.misura.pronto();
        globalThis.BilurnaModulo = modulo;
    }

    Avvia().catch((errore) => {
        console.error('Bilurna:', errore);
        const vietato =
            webAssemblyVietato || /Content Security Policy|wasm-eval/.test(String(errore));
        Avvisa(vietato ? avvisi.webAssembly : avvisi.altro);
    });
})();
