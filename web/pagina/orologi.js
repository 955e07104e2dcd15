// The module's clocks on the browser's timers. Clocks started with the same period in one task
// (the bodies' clocks at the window's start, all three at a press of the start button) share
// one interval, which runs them in the order they were started, as separate intervals started
// in that order would: under load the browser delays or drops that interval's runs, and every
// clock in it alike, so they keep one time base. A clock started later has a period of its own
// that begins then, and so an interval of its own. Dropped runs are never made up.

// The group of each running clock by its number, and the groups still open to clocks started
// in this task, by period.
const gruppi = new Map();
const aperti = new Map();

export function AvviaOrologio(numero, millisecondi, scatta) {
    FermaOrologio(numero);
    let gruppo = aperti.get(millisecondi);
    if (gruppo === undefined) {
        const nuovo = { periodo: millisecondi, numeri: [], intervallo: 0 };
        nuovo.intervallo = setInterval(() => {
            // A clock stopped or started again by an earlier one's tick does not fire here.
            for (const n of [...nuovo.numeri]) {
                if (gruppi.get(n) === nuovo) {
                    scatta(n);
                }
            }
        }, millisecondi);
        aperti.set(millisecondi, nuovo);
        Promise.resolve().then(() => {
            if (aperti.get(millisecondi) === nuovo) {
                aperti.delete(millisecondi);
            }
        });
        gruppo = nuovo;
    }
    gruppo.numeri.push(numero);
    gruppi.set(numero, gruppo);
}

export function FermaOrologio(numero) {
    const gruppo = gruppi.get(numero);
    if (gruppo === undefined) {
        return;
    }
    gruppi.delete(numero);
    gruppo.numeri.splice(gruppo.numeri.indexOf(numero), 1);
    if (gruppo.numeri.length === 0) {
        clearInterval(gruppo.intervallo);
        if (aperti.get(gruppo.periodo) === gruppo) {
            aperti.delete(gruppo.periodo);
        }
    }
}
