// The bridge to the module: what it calls (the face: captions, fields, the client area, clock
// timers, reports, frames), and the user's clicks and the browser's timers carried into it.
import { misura, stato } from './comune.js';
import { AltezzaClient, ImpostaClient, SeguiDensita } from './disposizione.js';
import { Annuncia, DescriviScena, NominaFigura } from './lettore.js';
import { AvviaOrologio, FermaOrologio } from './orologi.js';
import { ApriRapporto } from './rapporto.js';

const form1 = document.getElementById('Form1');
const pannello = document.getElementById('Pannello');

const misuratore = document.createElement('canvas').getContext('2d');

// A panel figure cut to its room: the whole figure is its tooltip; a screen reader says the
// whole figure's words (NominaFigura). A figure that fits again keeps nothing of the cut.
function SegnaTaglio(elemento, intero) {
    if (intero !== null) {
        elemento.title = intero;
        elemento.dataset.tagliato = '';
    } else if ('tagliato' in elemento.dataset) {
        elemento.removeAttribute('title');
        delete elemento.dataset.tagliato;
    }
}

// The letter and word spacing the captions are drawn with, in em: none unless a user's
// style sheet (a reading aid) adds some.
function Spaziatura() {
    let lettere = 0;
    let parole = 0;
    for (const tipo of ['etichetta', 'pulsante']) {
        const stile = getComputedStyle(form1.querySelector(`.${tipo}`));
        const px = parseFloat(stile.fontSize);
        lettere = Math.max(lettere, (parseFloat(stile.letterSpacing) || 0) / px);
        parole = Math.max(parole, (parseFloat(stile.wordSpacing) || 0) / px);
    }
    return { lettere, parole };
}

// A text's width in the controls' font at a pixel size, in the window's designed pixels,
// whatever the scale, as the page draws it (the spacing after every character and in every
// space included): the design's rules (the captions' size, the panel's cut) measure by it.
export function LarghezzaTesto(testo, pixel, { grassetto = false, spaziato = true } = {}) {
    misuratore.font = `${grassetto ? 'bold ' : ''}${pixel}px "${stato.progetto.famiglia}"`;
    const larghezza = misuratore.measureText(testo).width;
    if (!spaziato) {
        return larghezza;
    }
    const { lettere, parole } = Spaziatura();
    const spazi = testo.match(/[ \u00a0]/g);
    return larghezza + pixel * (lettere * [...testo].length + parole * (spazi ? spazi.length : 0));
}

// What the module calls.
export const faccia = {
    testo(nome, testo, intero) {
        const elemento = stato.controlli.get(nome);
        elemento.textContent = testo;
        SegnaTaglio(elemento, intero);
    },
    nome(nome, testo) {
        NominaFigura(nome, testo);
    },
    descrizione(testo) {
        DescriviScena(testo);
    },
    annuncia(testo) {
        Annuncia(testo);
    },
    leggi(nome) {
        return stato.controlli.get(nome).value;
    },
    altezzaClient() {
        return AltezzaClient();
    },
    client(larghezza, altezza) {
        ImpostaClient(larghezza, altezza);
    },
    sfondo(colore) {
        form1.style.setProperty('--sfondo', colore);
    },
    // A control outside the client area is neither shown nor read.
    mostrato(nome, mostrato) {
        const elemento = stato.controlli.get(nome);
        elemento.hidden = !mostrato;
        // The panel's group and heading with its labels.
        if (pannello.contains(elemento)) {
            pannello.hidden = [...pannello.querySelectorAll('.etichetta')].every((e) => e.hidden);
        }
    },
    larghezzaTesto(testo, pixel) {
        return LarghezzaTesto(testo, pixel);
    },
    // The module's clock `numero` starts a period of `millisecondi`, or stops.
    avviaOrologio(numero, millisecondi) {
        AvviaOrologio(numero, millisecondi, (n) => faccia.scatta(n));
    },
    fermaOrologio(numero) {
        FermaOrologio(numero);
    },
    // One tick of the module's clock `numero`: a body's tick, or a frame with its showing.
    scatta(numero) {
        misura.scatto(() => stato.modulo._bilurna_scatta(numero), numero);
    },
    rapporto(testo) {
        ApriRapporto(testo);
    },
    scena(indirizzo, larghezza, altezza) {
        const tela = stato.tela;
        if (tela.width !== larghezza || tela.height !== altezza) {
            tela.width = larghezza;
            tela.height = altezza;
        }
        const byte = new Uint8ClampedArray(
            stato.modulo.HEAPU8.buffer,
            indirizzo,
            larghezza * altezza * 4,
        );
        stato.contesto.putImageData(new ImageData(byte, larghezza, altezza), 0, 0);
        misura.fotogramma();
        // Checked at every frame as well: not every change of ratio fires an event.
        SeguiDensita();
    },
};
