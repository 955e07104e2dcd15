// Fits the window to the screen: its scale, the captions' size, the narrow arrangement, and the
// scene's bitmap at the device pixels it covers.
import { Colloca, Px, S, margine, stato } from './comune.js';
import { Ingrandimento } from './ingrandimento.js';
import { LarghezzaTesto } from './ponte.js';
import { CollocaRapporto } from './rapporto.js';

const form1 = document.getElementById('Form1');
const contenitore = document.getElementById('contenitore');

// The window's scale: every designed length is multiplied by it (--s). In the narrow
// arrangement the scene, the group box and the panel stand one below the other.
const leggibile = 9; // CSS px: the smallest caption the whole window may show
let scala = 1;
let scalaScena = 1; // CSS px of the scene per scene pixel
let larghezzaClient = 0;
let altezzaClient = 0;
let carattere = 0; // the captions' size at a scale of 1
let carattereMinimo = 0; // the browser's minimum font size, 0 when it has none

// The browser's minimum font size: what it makes of a 1-px font, as drawn. Chromium and
// WebKit report it as the probe's computed size. Firefox reports the 1 px it was given while
// drawing at its minimum, so there the drawn width of a 1-px probe is set against that of a
// 100-px one, in the same font and spacing, to the whole pixel the settings offer: a line's
// height is rounded to whole pixels (16 px drew 19-px lines, 17 px by the ratio), a
// run of text's width is not.
function CarattereMinimo() {
    const sonde = ['1px', '100px'].map((dimensione) => {
        const sonda = document.createElement('span');
        sonda.style.fontSize = dimensione;
        sonda.style.letterSpacing = 'normal';
        sonda.style.whiteSpace = 'pre';
        sonda.textContent = 'x'.repeat(40);
        document.body.append(sonda);
        return sonda;
    });
    const [piccola, grande] = sonde.map((s) => s.getBoundingClientRect().width);
    const calcolato = parseFloat(getComputedStyle(sonde[0]).fontSize);
    sonde.forEach((s) => s.remove());
    const px = calcolato > 1 ? calcolato : Math.round((100 * piccola) / grande);
    return px > 1 ? px : 0;
}

// The largest whole size, up to the designed one, at which every caption fits its designed
// box, as the desktop chooses it for its scalable font. Measured at a scale at which no
// size tried falls under the browser's minimum.
// The module picks it by the design's rule; the page measures the texts as it draws them.
// A button's 1-px border and the room the caption keeps from it take 4 px of its width.
// Until the module has loaded, the window is laid out at the size that rule gives with the
// page's own font (docs/web.md), so that nothing moves when the module confirms it.
const carattereIniziale = 10;
export function AdattaCarattere() {
    carattereMinimo = CarattereMinimo();
    carattere = stato.modulo ? stato.modulo._bilurna_carattere(4) : carattereIniziale;
    form1.style.setProperty('--carattere', S(carattere));
    AdattaTitolo();
}

// The title keeps its designed size, unless a user's spacing makes it wider than it was
// designed: then the size at which it is that wide again.
function AdattaTitolo() {
    const progetto = stato.progetto;
    const titolo = progetto.controlli.find((c) => c.nome === progetto.titolo);
    const px = progetto.carattereTitolo;
    const naturale = LarghezzaTesto(titolo.testo, px, { grassetto: true, spaziato: false });
    const spaziato = LarghezzaTesto(titolo.testo, px, { grassetto: true });
    const adatto = Math.min(px, Math.floor((px * Math.max(titolo.width, naturale)) / spaziato));
    stato.controlli.get(titolo.nome).style.fontSize = S(adatto);
}

// The panel's labels two to a row in the narrow arrangement, each pair a column of the
// designed panel; a column's room is the widest designed room of a label to the next one.
function RigheDelPannello() {
    const pannello = stato.progetto.controlli.filter((c) => !c.nelGruppo);
    const colonne = new Map();
    for (const c of pannello) {
        if (!colonne.has(c.left)) {
            colonne.set(c.left, []);
        }
        colonne.get(c.left).push(c);
    }
    // The widest room the design table gives a panel label, up to its neighbour.
    const stanza = Math.max(...pannello.map((c) => c.stanza || 0));
    const righe = [...colonne.keys()]
        .sort((a, b) => a - b)
        .map((left) => colonne.get(left).sort((a, b) => a.top - b.top));
    const cime = [...new Set(pannello.map((c) => c.top))].sort((a, b) => a - b);
    const passo = cime.length > 1 ? cime[1] - cime[0] : pannello[0].height;
    return { righe, stanza, passo };
}

// Fits the window to the screen: whole, as large as the page's layout viewport allows, or,
// where its captions would be smaller than `leggibile` or than the browser's minimum, the
// narrow arrangement. In a viewport of the window's own size the scale is 1. A magnified
// view is the fitted one times the magnification, and scrolls.
export function Disponi() {
    const progetto = stato.progetto;
    if (progetto === null || larghezzaClient === 0) {
        return;
    }
    const tela = stato.tela;
    const controlli = stato.controlli;
    const ingrandimento = stampa ? 1 : Ingrandimento();
    const radice = document.documentElement;
    const sopra = contenitore.offsetTop; // the line above, with any margin a user gives it
    radice.classList.remove('stretta');
    // The viewport without the scroll bars that a magnified view brings: the fitted view
    // does not depend on the one before. The scroll position stays.
    radice.style.overflow = 'hidden';
    const larghezza = radice.clientWidth;
    const altezza = radice.clientHeight - sopra;
    radice.style.overflow = '';
    const w = larghezzaClient;
    const h = altezzaClient;
    const senzaBordo = Math.min(larghezza / w, altezza / h);
    const conBordo = Math.min((larghezza - 2 * margine) / w, (altezza - 2 * margine) / h);
    const s = senzaBordo >= 1 ? Math.max(1, conBordo) : conBordo;
    const minimo = Math.max(leggibile, carattereMinimo);
    const stretta = !stampa && s * carattere < minimo;
    const gruppo = document.getElementById('DatiIniziali');
    if (!stretta) {
        scala = stampa ? 1 : s * ingrandimento;
        scalaScena = scala;
        Colloca(tela, progetto.image3.left, progetto.image3.top);
        tela.style.width = S(progetto.image3.width);
        tela.style.height = S(progetto.image3.height);
        Colloca(gruppo, progetto.gruppo.left, progetto.gruppo.top);
        for (const c of progetto.controlli) {
            if (!c.nelGruppo) {
                Colloca(controlli.get(c.nome), c.left, c.top);
            }
        }
        form1.style.width = S(w);
        form1.style.height = S(h);
        // Centred where it fits; a magnified window larger than the view scrolls, with the
        // page's margin around it.
        const larghezzaF = w * scala;
        const altezzaF = h * scala;
        const entraL = larghezzaF <= larghezza;
        const entraA = altezzaF <= altezza;
        form1.style.left = Px(entraL ? (larghezza - larghezzaF) / 2 : margine);
        form1.style.top = Px(entraA ? (altezza - altezzaF) / 2 : margine);
        contenitore.style.width = entraL ? '' : Px(larghezzaF + 2 * margine);
        contenitore.style.height = Px(entraA ? altezza : altezzaF + 2 * margine);
    } else {
        radice.classList.add('stretta');
        const larghezzaStretta = radice.clientWidth; // without the scroll bar's room
        // The scene whole on the screen, as large as it fits; the controls as wide as it,
        // at least as large as is readable.
        const lato = Math.max(1, Math.min(larghezzaStretta, altezza) - 2 * margine);
        const { righe, stanza, passo } = RigheDelPannello();
        const colonna = Math.max(progetto.gruppo.width, 2 * stanza);
        const adattata = Math.max(minimo / carattere, lato / colonna);
        scala = adattata * ingrandimento;
        scalaScena = (lato * ingrandimento) / progetto.image3.width;
        const latoD = lato / adattata;
        const larghezzaD = Math.max(latoD, colonna);
        const yGruppo = latoD + margine / adattata;
        const yPannello = yGruppo + progetto.gruppo.height + margine / adattata;
        Colloca(tela, (larghezzaD - latoD) / 2, 0);
        tela.style.width = Px(lato * ingrandimento);
        tela.style.height = Px(lato * ingrandimento);
        Colloca(gruppo, (larghezzaD - progetto.gruppo.width) / 2, yGruppo);
        righe.forEach((riga, r) => {
            riga.forEach((c, k) => {
                const x = (larghezzaD - colonna) / 2 + k * stanza;
                Colloca(controlli.get(c.nome), x, yPannello + r * passo);
            });
        });
        const conPannello = h > progetto.altezzaClient;
        const fondo = conPannello
            ? yPannello + righe.length * passo
            : yGruppo + progetto.gruppo.height;
        form1.style.width = S(larghezzaD);
        form1.style.height = S(fondo);
        const larghezzaF = larghezzaD * scala;
        form1.style.left = Px(Math.max(margine, (larghezzaStretta - larghezzaF) / 2));
        form1.style.top = Px(margine);
        const scorreDiLato = ingrandimento > 1 && larghezzaF + 2 * margine > larghezzaStretta;
        contenitore.style.width = scorreDiLato ? Px(larghezzaF + 2 * margine) : '';
        contenitore.style.height = Px(fondo * scala + 2 * margine);
    }
    form1.style.setProperty('--s', scala);
    if (!stampa) {
        SeguiDensita();
        CollocaRapporto();
    }
}

// Printed, the page shows the whole window, not magnified, at the scale the print style
// sheet gives it for the paper; the scene is printed as it was last drawn.
// The view scrolled where it was, as the printed layout may have scrolled it to the top.
let stampa = false;
let vistaPrimaDellaStampa = [0, 0];
window.addEventListener('beforeprint', () => {
    stampa = true;
    vistaPrimaDellaStampa = [window.scrollX, window.scrollY];
    Disponi();
});
window.addEventListener('afterprint', () => {
    stampa = false;
    Disponi();
    window.scrollTo(vistaPrimaDellaStampa[0], vistaPrimaDellaStampa[1]);
});

// The window's scale, and its client height, as the last fitting left them.
export function Scala() {
    return scala;
}
export function AltezzaClient() {
    return altezzaClient;
}

// The window's client area; the module has said which controls lie outside it.
export function ImpostaClient(larghezza, altezza) {
    larghezzaClient = larghezza;
    altezzaClient = altezza;
    Disponi();
}

// The scene's bitmap at the device pixels it covers: the screen's pixel ratio times the
// scene's scale times the pinch-zoom. A zoom or a move to another screen makes a new one.
// A change of resolution is signalled by its media query, and a zoom by a resize too (an
// emulated ratio only by that); the query is held, or it could be collected with its
// listener. The module caps the ratio it draws at; the browser scales beyond it.
let densitaAttuale = null;
let schermoAttuale = null;
let richiestaDensita = null;
export function SeguiDensita() {
    if (stato.modulo === null || stato.progetto === null) {
        return;
    }
    const schermo = window.devicePixelRatio || 1;
    const pizzico = window.visualViewport ? window.visualViewport.scale : 1;
    const densita = schermo * scalaScena * pizzico;
    if (densita !== densitaAttuale) {
        densitaAttuale = densita;
        stato.modulo._bilurna_densita(densita);
    }
    if (schermo !== schermoAttuale) {
        schermoAttuale = schermo;
        if (richiestaDensita) {
            richiestaDensita.removeEventListener('change', SeguiDensita);
        }
        richiestaDensita = matchMedia(`(resolution: ${schermo}dppx)`);
        richiestaDensita.addEventListener('change', SeguiDensita);
    }
}
window.addEventListener('resize', Disponi);
if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', SeguiDensita);
}
