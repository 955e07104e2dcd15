// The report: the browser's modal <dialog>, or where there is none, the same element shown
// over a veil that takes the clicks, with the focus kept inside it.
import { Px, margine, misura, stato } from './comune.js';
import { Scala } from './disposizione.js';

const dialogo = document.getElementById('Rapporto');
const testoRapporto = document.getElementById('RapportoTesto');
const okRapporto = document.getElementById('RapportoOk');

export const conDialog = typeof dialogo.showModal === 'function';
let velo = null;
let focoPrimaDelRapporto = null;
let vistaPrimaDelRapporto = [0, 0];

function RapportoAperto() {
    return dialogo.hasAttribute('open');
}

// In the middle of what the user sees (the visual viewport: after a pinch-zoom or a scroll
// it is not the page's layout viewport, on which a <dialog> centres), whole, and as large
// as the window's captions.
export function CollocaRapporto() {
    if (!RapportoAperto()) {
        return;
    }
    const vv = window.visualViewport || {
        offsetLeft: 0,
        offsetTop: 0,
        width: document.documentElement.clientWidth,
        height: document.documentElement.clientHeight,
        scale: 1,
    };
    const spazioL = vv.width - (2 * margine) / vv.scale;
    const spazioA = vv.height - (2 * margine) / vv.scale;
    let fattore = Math.max(1, Scala()) / vv.scale;
    let r = null;
    for (let prova = 0; prova < 4; ++prova) {
        dialogo.style.fontSize = Px(12 * fattore);
        dialogo.style.maxWidth = Minimo(43.33, 12 * fattore, spazioL);
        dialogo.style.minWidth = Minimo(21.67, 12 * fattore, spazioL);
        r = dialogo.getBoundingClientRect();
        if (r.height <= spazioA + 0.5) {
            break;
        }
        fattore *= spazioA / r.height;
    }
    dialogo.style.left = Px(vv.offsetLeft + (vv.width - r.width) / 2);
    dialogo.style.top = Px(vv.offsetTop + (vv.height - r.height) / 2);
}
// The lesser of `em` em at a font of `carattere` px and `px` px; in px where the browser has
// no min().
const conMin = typeof CSS !== 'undefined' && CSS.supports('width', 'min(1px, 2px)');
function Minimo(em, carattere, px) {
    return conMin ? `min(${em}em, ${px}px)` : Px(Math.min(em * carattere, px));
}
if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', CollocaRapporto);
    window.visualViewport.addEventListener('scroll', CollocaRapporto);
}
// Chromium may lay a report out again once it is shown, at another width than it measured
// (opened at a new font size after an earlier one): placed again whenever its size changes.
if (window.ResizeObserver) {
    new ResizeObserver(CollocaRapporto).observe(dialogo);
}

export function ApriRapporto(testo) {
    misura.rapporto();
    focoPrimaDelRapporto = document.activeElement;
    vistaPrimaDelRapporto = [window.scrollX, window.scrollY];
    testoRapporto.textContent = testo;
    if (conDialog) {
        dialogo.showModal();
    } else {
        velo = document.createElement('div');
        velo.id = 'RapportoVelo';
        velo.addEventListener('mousedown', TieniFoco);
        document.body.append(velo);
        dialogo.setAttribute('open', '');
        dialogo.setAttribute('aria-modal', 'true');
    }
    CollocaRapporto();
    okRapporto.focus({ preventScroll: true });
}

function ChiudiRapporto() {
    if (!RapportoAperto()) {
        return;
    }
    if (conDialog) {
        dialogo.close(); // its close event goes on
    } else {
        dialogo.removeAttribute('open');
        velo.remove();
        velo = null;
        RapportoChiuso();
    }
}

// Whether an element lies whole in what the user sees.
function InVista(elemento) {
    const r = elemento.getBoundingClientRect();
    const vv = window.visualViewport;
    const [x, y, w, h] = vv
        ? [vv.offsetLeft, vv.offsetTop, vv.width, vv.height]
        : [0, 0, window.innerWidth, window.innerHeight];
    return r.left >= x - 1 && r.top >= y - 1 && r.right <= x + w + 1 && r.bottom <= y + h + 1;
}

// The focus and the view back where they were; the next report that waits opens now. The
// page may have been fitted again meanwhile (a phone rotated): then the old view need not
// show the focused control, and it is brought in.
function RapportoChiuso() {
    const foco = focoPrimaDelRapporto;
    focoPrimaDelRapporto = null;
    if (foco && foco.isConnected) {
        foco.focus({ preventScroll: true });
    }
    window.scrollTo(vistaPrimaDelRapporto[0], vistaPrimaDelRapporto[1]);
    if (foco && foco.isConnected && !InVista(foco)) {
        foco.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
    stato.modulo._bilurna_rapporto_chiuso();
}

// Enter, Space or a click on its button close the report; Escape too, as on the desktop.
// Only a new press: the auto-repeat of a key held since before the report opened (Enter
// held on "Avvia il sistema" with a bad field) would close it before it is read.
okRapporto.addEventListener('click', ChiudiRapporto);
dialogo.addEventListener('keydown', (evento) => {
    if (evento.repeat) {
        evento.preventDefault();
    } else if (evento.key === 'Escape' && !conDialog) {
        ChiudiRapporto();
    } else if (evento.key === 'Tab' && !conDialog) {
        evento.preventDefault(); // "OK" is all there is to focus
    }
});
if (conDialog) {
    dialogo.addEventListener('close', RapportoChiuso);
} else {
    document.addEventListener('focusin', (evento) => {
        if (RapportoAperto() && !dialogo.contains(evento.target)) {
            okRapporto.focus({ preventScroll: true });
        }
    });
    dialogo.addEventListener('mousedown', TieniFoco);
    // Should the focus have left it all the same (to the page's body, which takes no focusin),
    // a key brings it back to "OK", and Enter or Escape close the report there too.
    document.addEventListener(
        'keydown',
        (evento) => {
            if (!RapportoAperto() || dialogo.contains(document.activeElement)) {
                return;
            }
            okRapporto.focus({ preventScroll: true });
            evento.preventDefault();
            if (!evento.repeat && (evento.key === 'Escape' || evento.key === 'Enter')) {
                ChiudiRapporto();
            }
        },
        true,
    );
}

// Without <dialog>, a press on the veil or on the report's text would take the focus to the
// page's body: it stays on "OK".
function TieniFoco(evento) {
    if (evento.target !== okRapporto) {
        evento.preventDefault();
    }
}
