'use strict';

// The page's measuring hooks, for the tests and the benchmark: their folder loads this before
// the page's script; the page users get has none. Times are milliseconds from the start of the
// navigation.
(function () {
    const misure = {
        primoFotogramma: null,
        fotogrammi: 0,
        orologi: {},
        durate: { tick: [], fotogramma: [] },
    };
    globalThis.BilurnaMisure = misure;
    globalThis.BilurnaMisura = {
        // A clock's tick, timed: a body's tick, or a frame with its showing.
        scatto(esegui) {
            const fotogrammi = misure.fotogrammi;
            const inizio = performance.now();
            esegui();
            const durata = performance.now() - inizio;
            const tipo = misure.fotogrammi !== fotogrammi ? 'fotogramma' : 'tick';
            misure.durate[tipo].push(durata);
            if (misure.durate[tipo].length > 1000) {
                misure.durate[tipo].shift();
            }
        },
        rapporto() {
            misure.rapporti = (misure.rapporti || 0) + 1;
        },
        // A clock's period, 0 while it is stopped.
        orologio(numero, millisecondi) {
            misure.orologi[numero] = millisecondi;
        },
        fotogramma() {
            misure.fotogrammi += 1;
            if (misure.primoFotogramma === null) {
                misure.primoFotogramma = performance.now();
            }
        },
        pronto() {
            misure.pronto = performance.now();
        },
    };
})();
