'use strict';

// The page's measuring hooks, for the tests and the benchmark: their folder loads this before
// the page's script; the page users get has none. Times are milliseconds from the start of the
// navigation.
(function () {
    let modulo = null;
    // The browser's intervals running, with their periods: what the clocks have really started.
    const intervalli = new Map();
    const avviaIntervallo = globalThis.setInterval;
    const fermaIntervallo = globalThis.clearInterval;
    globalThis.setInterval = (funzione, millisecondi, ...argomenti) => {
        const intervallo = avviaIntervallo(funzione, millisecondi, ...argomenti);
        intervalli.set(intervallo, millisecondi);
        return intervallo;
    };
    globalThis.clearInterval = (intervallo) => {
        intervalli.delete(intervallo);
        fermaIntervallo(intervallo);
    };
    const misure = {
        primoFotogramma: null,
        fotogrammi: 0,
        durate: { tick: [], fotogramma: [] },
        // The ticks of each body's clock, by its number (a frame's clock draws, and is not
        // counted here).
        scatti: {},
        // Each clock's period, 0 while it is stopped, by its number: the module's face keeps
        // its clocks, and this reads them there.
        get orologi() {
            const periodi = {};
            if (modulo !== null) {
                const voci = modulo.HEAP32.subarray(modulo._bilurna_orologi() >> 2);
                for (let i = 0; i < voci[0]; ++i) {
                    periodi[voci[1 + 2 * i]] = voci[2 + 2 * i];
                }
            }
            return periodi;
        },
        get intervalli() {
            return Object.fromEntries(intervalli);
        },
    };
    globalThis.BilurnaMisure = misure;
    globalThis.BilurnaMisura = {
        // A clock's tick, timed: a body's tick, or a frame with its showing.
        scatto(esegui, numero) {
            const fotogrammi = misure.fotogrammi;
            const inizio = performance.now();
            esegui();
            const durata = performance.now() - inizio;
            const tipo = misure.fotogrammi !== fotogrammi ? 'fotogramma' : 'tick';
            if (tipo === 'tick') {
                misure.scatti[numero] = (misure.scatti[numero] || 0) + 1;
            }
            misure.durate[tipo].push(durata);
            if (misure.durate[tipo].length > 1000) {
                misure.durate[tipo].shift();
            }
        },
        rapporto() {
            misure.rapporti = (misure.rapporti || 0) + 1;
        },
        fotogramma() {
            misure.fotogrammi += 1;
            if (misure.primoFotogramma === null) {
                misure.primoFotogramma = performance.now();
            }
        },
        // The module has created the window; where it came from: 'wasm' (the .wasm file),
        // 'wasm-base64' (its copy in a script) or 'js' (the module built to JavaScript).
        pronto(creato, provenienza) {
            modulo = creato;
            misure.provenienza = provenienza;
            misure.pronto = performance.now();
        },
    };
})();
