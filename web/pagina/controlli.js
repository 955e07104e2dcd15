// The window's controls: the build writes them into index.html from the design table (the
// scene, the group box, the fields with their default texts, the buttons and the labels, each
// at its designed place and size in the style sheet), so that the first paint shows the window;
// the page takes them over here, before the module has loaded.
import { stato } from './comune.js';
import { AdattaCarattere, ImpostaClient } from './disposizione.js';

const form1 = document.getElementById('Form1');

// A button pressed before the module is ready is carried out once it is, in order.
const clicInAttesa = [];
let avviato = false;
function Clic(pulsante) {
    if (avviato) {
        stato.modulo._bilurna_clic(pulsante);
    } else {
        clicInAttesa.push(pulsante);
    }
}
export function Avviato() {
    avviato = true;
    for (const pulsante of clicInAttesa.splice(0)) {
        stato.modulo._bilurna_clic(pulsante);
    }
}

function AdottaPulsante(elemento, c) {
    elemento.addEventListener('click', () => Clic(c.numero));
    elemento.addEventListener('keydown', (evento) => {
        // One press, one click: a held Enter does not repeat it.
        if (evento.key === 'Enter' && evento.repeat) {
            evento.preventDefault();
        }
    });
}

// Takes over the window the build wrote and lays it out at the window's scale.
export function Adotta() {
    const progetto = stato.progetto;
    const radice = document.documentElement.style;
    for (const [nome, valore] of Object.entries(progetto.colori)) {
        radice.setProperty(`--${nome}`, valore);
    }
    stato.tela = document.getElementById('Image3');
    for (const c of progetto.controlli) {
        const elemento = document.getElementById(c.nome);
        if (c.tipo === 'pulsante') {
            AdottaPulsante(elemento, c);
        }
        stato.controlli.set(c.nome, elemento);
    }
    form1.hidden = false;
    AdattaCarattere();
    ImpostaClient(progetto.larghezzaClient, progetto.altezzaClient);
}
