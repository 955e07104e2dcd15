'use strict';

// The window's controls, built from the design table: the scene, the group box, the fields,
// the buttons and the labels, each at its designed place and size.
(function () {
    const P = globalThis.BilurnaPagina;
    const { S, Colloca } = P;
    const form1 = document.getElementById('Form1');

    function CreaScena() {
        const tela = document.createElement('canvas');
        tela.id = 'Image3';
        tela.setAttribute('role', 'img');
        tela.setAttribute('aria-label', P.progetto.testoScena);
        P.tela = tela;
        P.contesto = tela.getContext('2d', { alpha: false });
        form1.append(tela);
    }

    function CreaGruppo() {
        const gruppo = document.createElement('div');
        gruppo.id = 'DatiIniziali';
        gruppo.setAttribute('role', 'group');
        gruppo.setAttribute('aria-labelledby', P.progetto.titolo);
        gruppo.style.width = S(P.progetto.gruppo.width);
        gruppo.style.height = S(P.progetto.gruppo.height);
        form1.append(gruppo);
        return gruppo;
    }

    function CreaControllo(c) {
        let elemento;
        if (c.tipo === 'campo') {
            elemento = document.createElement('input');
            elemento.type = 'text';
            elemento.className = 'campo';
            elemento.value = c.testo;
            elemento.spellcheck = false;
            elemento.autocomplete = 'off';
            elemento.setAttribute('autocapitalize', 'off');
            // The full keyboard: the numeric ones of iPadOS and of some Android keyboards have
            // no minus or no comma.
            elemento.setAttribute('inputmode', 'text');
        } else if (c.tipo === 'pulsante') {
            elemento = document.createElement('button');
            elemento.type = 'button';
            elemento.className = 'pulsante';
            elemento.textContent = c.testo;
            elemento.addEventListener('click', () => P.Clic(c.numero));
            elemento.addEventListener('keydown', (evento) => {
                // One press, one click: a held Enter does not repeat it.
                if (evento.key === 'Enter' && evento.repeat) {
                    evento.preventDefault();
                }
            });
        } else {
            elemento = document.createElement(c.campo ? 'label' : 'span');
            elemento.className = 'etichetta';
            elemento.textContent = c.testo;
            if (c.campo) {
                elemento.htmlFor = c.campo;
            }
        }
        elemento.id = c.nome;
        elemento.hidden = !c.mostrato;
        Colloca(elemento, c.left, c.top);
        elemento.style.height = S(c.height);
        if (c.tipo !== 'etichetta') {
            elemento.style.width = S(c.width);
            // The designed order, which differs from the visual one.
            elemento.tabIndex = c.tabOrder + 1;
        }
        if (c.nomeAccessibile) {
            elemento.setAttribute('aria-label', c.nomeAccessibile);
        }
        P.controlli.set(c.nome, elemento);
        return elemento;
    }

    function Costruisci() {
        const progetto = P.progetto;
        const radice = document.documentElement.style;
        for (const [nome, valore] of Object.entries(progetto.colori)) {
            radice.setProperty(`--${nome}`, valore);
        }
        CreaScena();
        const gruppo = CreaGruppo();
        for (const c of progetto.controlli) {
            (c.nelGruppo ? gruppo : form1).append(CreaControllo(c));
        }
        const titolo = P.controlli.get(progetto.titolo);
        titolo.classList.add('titolo');
        titolo.style.fontSize = S(progetto.carattereTitolo);
        const aCapo = progetto.controlli.find((c) => c.nome === progetto.etichettaACapo);
        P.controlli.get(aCapo.nome).classList.add('a-capo');
        P.controlli.get(aCapo.nome).style.width = S(aCapo.width);
        form1.hidden = false;
        P.AdattaCarattere();
        P.ImpostaClient(progetto.larghezzaClient, progetto.altezzaClient);
    }

    P.Costruisci = Costruisci;
})();
