// A larger view on request. The browser's own zoom cannot give one: the page fits the window to
// whatever viewport the zoom leaves, so the window keeps its size on the screen. Ctrl (Cmd on a
// Mac) with + or − and Ctrl with the wheel magnify the window in steps over its fitted size,
// Ctrl (Cmd) with 0 brings the fitted view back; the point in the middle of the view (under the
// pointer, for the wheel) stays where it is. A view larger than the screen pans by scrolling or
// by dragging the page's background, and follows the focus.
import { stato } from './comune.js';
import { Disponi } from './disposizione.js';

const form1 = document.getElementById('Form1');

const passi = [1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4];
let passo = 0;

export function Ingrandimento() {
    return passi[passo];
}

// To step `nuovo`, keeping the window's point under (x, y) of the viewport where it is.
function Ingrandisci(nuovo, x, y) {
    nuovo = Math.max(0, Math.min(passi.length - 1, nuovo));
    if (nuovo === passo || stato.progetto === null) {
        return;
    }
    const prima = form1.getBoundingClientRect();
    passo = nuovo;
    Disponi();
    const dopo = form1.getBoundingClientRect();
    const fx = (x - prima.left) / prima.width;
    const fy = (y - prima.top) / prima.height;
    window.scrollBy(dopo.left + fx * dopo.width - x, dopo.top + fy * dopo.height - y);
}

function AlCentro(nuovo) {
    const radice = document.documentElement;
    Ingrandisci(nuovo, radice.clientWidth / 2, radice.clientHeight / 2);
}

document.addEventListener('keydown', (evento) => {
    if (!(evento.ctrlKey || evento.metaKey) || evento.altKey) {
        return;
    }
    if (evento.key === '+' || evento.key === '=') {
        AlCentro(passo + 1);
    } else if (evento.key === '-') {
        AlCentro(passo - 1);
    } else if (evento.key === '0') {
        AlCentro(0);
    } else {
        return;
    }
    evento.preventDefault(); // the browser's zoom would only make the window fit again
});

// A mouse's notch is one step; a touchpad's small deltas add up to one.
const notch = 40;
let ruota = 0;
window.addEventListener(
    'wheel',
    (evento) => {
        if (!evento.ctrlKey) {
            return;
        }
        evento.preventDefault();
        const delta = evento.deltaMode === WheelEvent.DOM_DELTA_PIXEL
            ? evento.deltaY
            : evento.deltaY * notch;
        ruota = Math.abs(delta) >= notch ? delta : ruota + delta;
        if (Math.abs(ruota) >= notch) {
            Ingrandisci(passo + (ruota < 0 ? 1 : -1), evento.clientX, evento.clientY);
            ruota = 0;
        }
    },
    { passive: false },
);

// Dragging the page's background pans a view that is larger than the screen. Touch screens
// pan by themselves; the labels keep their text selectable.
const sfondi = new Set(['contenitore', 'Form1', 'DatiIniziali', 'Image3']);
let presa = null;
function Scorrevole() {
    const pagina = document.scrollingElement;
    return pagina.scrollWidth > pagina.clientWidth || pagina.scrollHeight > pagina.clientHeight;
}
document.addEventListener('pointerdown', (evento) => {
    const sfondo = evento.target === document.documentElement ||
        evento.target === document.body ||
        sfondi.has(evento.target.id);
    if (evento.pointerType === 'touch' || evento.button !== 0 || !sfondo || !Scorrevole()) {
        return;
    }
    evento.preventDefault(); // a grab, not the start of a selection
    presa = { id: evento.pointerId, x: evento.clientX, y: evento.clientY };
});
document.addEventListener('pointermove', (evento) => {
    if (presa === null || evento.pointerId !== presa.id) {
        return;
    }
    window.scrollBy(presa.x - evento.clientX, presa.y - evento.clientY);
    presa.x = evento.clientX;
    presa.y = evento.clientY;
});
for (const fine of ['pointerup', 'pointercancel']) {
    document.addEventListener(fine, () => {
        presa = null;
    });
}

// A magnified view follows the focus: the control that takes it comes into the view as far
// as it fits (the browser scrolls only to a control wholly out of sight).
document.addEventListener('focusin', (evento) => {
    if (passo > 0 && form1.contains(evento.target)) {
        evento.target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
});
