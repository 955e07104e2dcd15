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
        }
        if (c.nomeAccessibile) {
            elemento.setAttribute('aria-label', c.nomeAccessibile);
        }
        P.controlli.set(c.nome, elemento);
        return elemento;
    }

    // The document's order is the designed tab order, which differs from the visual one: each
    // field and button at its turn, a label just before the field it names, any other label
    // with the control that follows it in the table. Every control keeps its designed place.
    function OrdineDelDocumento(elenco) {
        const turno = new Map(elenco.map((c) => [c.nome, c.tabOrder]));
        const chiavi = [];
        let seguente = Infinity;
        for (let i = elenco.length - 1; i >= 0; --i) {
            const c = elenco[i];
            if (c.tabOrder >= 0) {
                seguente = c.tabOrder;
            } else if (c.campo) {
                seguente = turno.get(c.campo);
            }
            chiavi[i] = seguente;
        }
        return elenco
            .map((c, i) => ({ c, i, chiave: chiavi[i] }))
            .sort((a, b) => a.chiave - b.chiave || a.i - b.i)
            .map((voce) => voce.c);
    }

    function Costruisci() {
        const progetto = P.progetto;
        const radice = document.documentElement.style;
        for (const [nome, valore] of Object.entries(progetto.colori)) {
            radice.setProperty(`--${nome}`, valore);
        }
        CreaScena();
        const gruppo = CreaGruppo();
        for (const c of OrdineDelDocumento(progetto.controlli)) {
            (c.nelGruppo ? gruppo : form1).append(CreaControllo(c));
        }
        const titolo = P.controlli.get(progetto.titolo);
        titolo.classList.add('titolo');
        const aCapo = progetto.controlli.find((c) => c.nome === progetto.etichettaACapo);
        P.controlli.get(aCapo.nome).classList.add('a-capo');
        P.controlli.get(aCapo.nome).style.width = S(aCapo.width);
        form1.hidden = false;
        P.AdattaCarattere();
        P.ImpostaClient(progetto.larghezzaClient, progetto.altezzaClient);
    }

    P.Costruisci = Costruisci;
})();
