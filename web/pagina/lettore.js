// What a screen reader is told beyond the controls' own names: the scene's words, which the
// scene's image has as its description, and the window's events (a start, a stop, the panel
// shown or hidden, an impact) in the one polite live region. A voice needs seconds for a
// sentence: the events are joined and paced, so that with an impact every few ticks nothing
// queues up, and the student typing in a field is not talked over.
import { stato } from './comune.js';

const descrizione = document.getElementById('DescrizioneScena');
const regione = document.getElementById('Annunci');
const dialogo = document.getElementById('Rapporto');

// The least time between two changes of the live region, ms.
export const PausaAnnunci = 2500;
// A keystroke in a field holds the announcements this long, ms.
const QuieteBattitura = 2000;
// An announcement held longer than this is no news any more and is dropped, ms.
const Validita = 5000;

// What waits to be said: the latest event and the latest impact, each with when it came. A
// newer one of either kind replaces the older unspoken one; both go out in one change.
const inAttesa = { evento: null, urto: null };
let ultimoDetto = -Infinity;
let ultimaBattuta = -Infinity;
let sveglia = null;

function Adesso() {
    return performance.now();
}

export function DescriviScena(testo) {
    descrizione.textContent = testo;
}

// A panel figure's words in place of its abbreviated text.
export function NominaFigura(nome, testo) {
    stato.controlli.get(nome).setAttribute('aria-label', testo);
}

function Fresco(voce, adesso) {
    return voce !== null && adesso - voce.quando <= Validita;
}

// When the next announcement may go out, or null when nothing waits.
function Prossimo(adesso) {
    for (const chiave of Object.keys(inAttesa)) {
        if (!Fresco(inAttesa[chiave], adesso)) {
            inAttesa[chiave] = null;
        }
    }
    if (inAttesa.evento === null && inAttesa.urto === null) {
        return null;
    }
    return Math.max(ultimoDetto + PausaAnnunci, ultimaBattuta + QuieteBattitura, adesso);
}

function Pianifica() {
    if (sveglia !== null) {
        return;
    }
    const adesso = Adesso();
    const quando = Prossimo(adesso);
    if (quando === null) {
        return;
    }
    if (quando <= adesso) {
        Di(adesso);
        return;
    }
    sveglia = setTimeout(() => {
        sveglia = null;
        Pianifica();
    }, quando - adesso);
}

// A report open speaks for itself, by its dialog: what waited is old news by its end, and the
// region is emptied, or a screen reader would say its last words again as the page comes back.
function RapportoAperto() {
    return dialogo.hasAttribute('open');
}
new MutationObserver(() => {
    if (RapportoAperto()) {
        inAttesa.evento = null;
        inAttesa.urto = null;
        regione.textContent = '';
    }
}).observe(dialogo, { attributes: true, attributeFilter: ['open'] });

function Di(adesso) {
    const frasi = [inAttesa.evento, inAttesa.urto].filter((v) => v !== null).map((v) => v.testo);
    inAttesa.evento = null;
    inAttesa.urto = null;
    ultimoDetto = adesso;
    regione.textContent = frasi.join(' ');
}

// One event from the module; an impact's words start with "Urto". None while a report is open.
export function Annuncia(testo) {
    if (RapportoAperto()) {
        return;
    }
    inAttesa[testo.startsWith('Urto') ? 'urto' : 'evento'] = { testo, quando: Adesso() };
    Pianifica();
}

// Typing in a field (a key, a paste, a cut; not the Tab that leaves it) holds the
// announcements.
document.getElementById('Form1').addEventListener(
    'input',
    () => {
        ultimaBattuta = Adesso();
    },
    true,
);
document.getElementById('Form1').addEventListener(
    'keydown',
    (evento) => {
        if (evento.target instanceof HTMLInputElement && evento.key !== 'Tab') {
            ultimaBattuta = Adesso();
        }
    },
    true,
);
