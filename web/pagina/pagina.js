'use strict';

// The page is the window's second face. The module brings the design table, the behaviour and
// the scene's pixels; this file builds the controls from the table, carries the user's clicks
// and the browser's timers in, and shows what the module changes: captions, the client height,
// the reports and the frames.
(function () {
    const form1 = document.getElementById('Form1');
    const dialogo = document.getElementById('Rapporto');
    const testoRapporto = document.getElementById('RapportoTesto');
    const okRapporto = document.getElementById('RapportoOk');

    const controlli = new Map(); // designer name → element
    const orologi = new Map(); // clock number → setInterval handle
    let modulo = null;
    let progetto = null;
    let tela = null;
    let contesto = null;
    let focoPrimaDelRapporto = null;

    // Measured by the tests and the benchmark: milliseconds from the start of the navigation.
    const misure = {
        primoFotogramma: null,
        fotogrammi: 0,
        orologi: {},
        durate: { tick: [], fotogramma: [] },
    };
    globalThis.BilurnaMisure = misure;

    function DaBase64(testo) {
        const binario = atob(testo);
        const byte = new Uint8Array(binario.length);
        for (let i = 0; i < binario.length; ++i) {
            byte[i] = binario.charCodeAt(i);
        }
        return byte.buffer;
    }

    // The fonts travel inside the page: a browser fetches no font file from a page opened
    // from disk.
    async function CaricaCaratteri() {
        const dati = globalThis.BilurnaCaratteri;
        const facce = [
            new FontFace('Liberation Sans', DaBase64(dati.regolare), { weight: 'normal' }),
            new FontFace('Liberation Sans', DaBase64(dati.grassetto), { weight: 'bold' }),
        ];
        for (const faccia of facce) {
            document.fonts.add(await faccia.load());
        }
    }

    // The browser's language gives the decimal separator, whatever character it is.
    function SeparatoreDecimale() {
        const parte = new Intl.NumberFormat(navigator.language)
            .formatToParts(1.5)
            .find((p) => p.type === 'decimal');
        return parte ? parte.value : '.';
    }

    function Px(valore) {
        return `${valore}px`;
    }

    function Colloca(elemento, c) {
        elemento.style.left = Px(c.left);
        elemento.style.top = Px(c.top);
    }

    function CreaScena() {
        tela = document.createElement('canvas');
        tela.id = 'Image3';
        tela.setAttribute('role', 'img');
        tela.setAttribute('aria-label', progetto.testoScena);
        Colloca(tela, progetto.image3);
        tela.style.width = Px(progetto.image3.width);
        tela.style.height = Px(progetto.image3.height);
        contesto = tela.getContext('2d', { alpha: false });
        form1.append(tela);
    }

    function CreaGruppo() {
        const gruppo = document.createElement('div');
        gruppo.id = 'DatiIniziali';
        gruppo.setAttribute('role', 'group');
        gruppo.setAttribute('aria-labelledby', 'Label22');
        Colloca(gruppo, progetto.gruppo);
        gruppo.style.width = Px(progetto.gruppo.width);
        gruppo.style.height = Px(progetto.gruppo.height);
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
            elemento.setAttribute('inputmode', 'decimal');
        } else if (c.tipo === 'pulsante') {
            elemento = document.createElement('button');
            elemento.type = 'button';
            elemento.className = 'pulsante';
            elemento.textContent = c.testo;
            elemento.addEventListener('click', () => Clic(c.numero));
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
        Colloca(elemento, c);
        elemento.style.height = Px(c.height);
        if (c.tipo !== 'etichetta') {
            elemento.style.width = Px(c.width);
            // The designed order, which differs from the visual one.
            elemento.tabIndex = c.tabOrder + 1;
        }
        if (c.nomeAccessibile) {
            elemento.setAttribute('aria-label', c.nomeAccessibile);
        }
        controlli.set(c.nome, elemento);
        return elemento;
    }

    function Costruisci() {
        const radice = document.documentElement.style;
        for (const [nome, valore] of Object.entries(progetto.colori)) {
            radice.setProperty(`--${nome}`, valore);
        }
        CreaScena();
        const gruppo = CreaGruppo();
        for (const c of progetto.controlli) {
            (c.nelGruppo ? gruppo : form1).append(CreaControllo(c));
        }
        const titolo = controlli.get(progetto.titolo);
        titolo.classList.add('titolo');
        titolo.style.fontSize = Px(progetto.carattereTitolo);
        const aCapo = progetto.controlli.find((c) => c.nome === progetto.etichettaACapo);
        controlli.get(aCapo.nome).classList.add('a-capo');
        controlli.get(aCapo.nome).style.width = Px(aCapo.width);
        // Every caption is measured, the panel's too, before the client area hides the panel.
        form1.hidden = false;
        AdattaCarattere();
        ImpostaClient(progetto.larghezzaClient, progetto.altezzaClient);
    }

    // The largest whole size, up to the designed one, at which every caption fits its designed
    // box, as the desktop chooses it for its scalable font.
    function AdattaCarattere() {
        const entra = () =>
            progetto.controlli.every((c) => {
                const e = controlli.get(c.nome);
                if (c.tipo === 'campo' || c.nome === progetto.titolo) {
                    return true;
                }
                if (c.nome === progetto.etichettaACapo) {
                    return e.scrollHeight <= 2 * c.height + 1;
                }
                const spazio = c.tipo === 'pulsante' ? c.width - 4 : c.width;
                const larghezza = c.tipo === 'pulsante' ? TestoLargo(e) : e.scrollWidth;
                return larghezza <= spazio;
            });
        let dimensione = progetto.carattere;
        do {
            form1.style.fontSize = Px(dimensione);
        } while (!entra() && --dimensione > 6);
    }

    function TestoLargo(elemento) {
        const intervallo = document.createRange();
        intervallo.selectNodeContents(elemento);
        return intervallo.getBoundingClientRect().width;
    }

    // The window's client area: what lies outside it is neither shown nor read.
    function ImpostaClient(larghezza, altezza) {
        form1.style.width = Px(larghezza);
        form1.style.height = Px(altezza);
        for (const c of progetto.controlli) {
            if (!c.nelGruppo) {
                controlli.get(c.nome).hidden = c.top >= altezza || c.left >= larghezza;
            }
        }
    }

    // One tick of a clock, timed: a body's tick, or a frame with its showing.
    function Scatta(numero) {
        const fotogrammi = misure.fotogrammi;
        const inizio = performance.now();
        modulo._bilurna_scatta(numero);
        const durata = performance.now() - inizio;
        const tipo = misure.fotogrammi !== fotogrammi ? 'fotogramma' : 'tick';
        misure.durate[tipo].push(durata);
        if (misure.durate[tipo].length > 1000) {
            misure.durate[tipo].shift();
        }
    }

    function Clic(pulsante) {
        modulo._bilurna_clic(pulsante);
    }

    // The scene's bitmap at the screen's pixel ratio: a zoom or a move to another screen
    // makes a new one. A change of resolution is signalled by its media query, and a zoom by a
    // resize too (an emulated ratio only by that); the query is held, or it could be collected
    // with its listener.
    let rapportoAttuale = null;
    let richiestaRapporto = null;
    function SeguiRapporto() {
        const rapporto = window.devicePixelRatio || 1;
        if (rapporto === rapportoAttuale || modulo === null) {
            return;
        }
        rapportoAttuale = rapporto;
        modulo._bilurna_rapporto(rapporto);
        if (richiestaRapporto) {
            richiestaRapporto.removeEventListener('change', SeguiRapporto);
        }
        richiestaRapporto = matchMedia(`(resolution: ${rapporto}dppx)`);
        richiestaRapporto.addEventListener('change', SeguiRapporto);
    }
    window.addEventListener('resize', SeguiRapporto);

    function ApriRapporto(testo) {
        misure.rapporti = (misure.rapporti || 0) + 1;
        focoPrimaDelRapporto = document.activeElement;
        testoRapporto.textContent = testo;
        dialogo.showModal();
        okRapporto.focus();
    }

    function ChiudiRapporto() {
        if (!dialogo.open) {
            return;
        }
        dialogo.close();
    }

    // Enter, Space or a click on its button close the report; Escape too, as on the desktop.
    okRapporto.addEventListener('click', ChiudiRapporto);
    dialogo.addEventListener('close', () => {
        if (focoPrimaDelRapporto && focoPrimaDelRapporto.isConnected) {
            focoPrimaDelRapporto.focus();
        }
        focoPrimaDelRapporto = null;
        // The next report that waits opens now.
        modulo._bilurna_rapporto_chiuso();
    });

    // A panel figure cut to its room: the whole figure is its tooltip and what a screen reader
    // reads. A figure that fits again keeps nothing of the cut.
    function SegnaTaglio(elemento, intero) {
        if (intero !== null) {
            elemento.title = intero;
            elemento.setAttribute('aria-label', intero);
            elemento.dataset.tagliato = '';
        } else if ('tagliato' in elemento.dataset) {
            elemento.removeAttribute('title');
            elemento.removeAttribute('aria-label');
            delete elemento.dataset.tagliato;
        }
    }

    // A text's width in a control's font, in CSS pixels of the window: the panel's rule cuts
    // by it.
    let contestoMisura = null;
    function LarghezzaTesto(elemento, testo) {
        contestoMisura = contestoMisura || document.createElement('canvas').getContext('2d');
        contestoMisura.font = getComputedStyle(elemento).font;
        return contestoMisura.measureText(testo).width;
    }

    // What the module calls.
    const faccia = {
        testo(nome, testo, intero) {
            const elemento = controlli.get(nome);
            elemento.textContent = testo;
            SegnaTaglio(elemento, intero);
        },
        misura(nome, testo) {
            return LarghezzaTesto(controlli.get(nome), testo);
        },
        leggi(nome) {
            return controlli.get(nome).value;
        },
        altezzaClient() {
            return parseInt(form1.style.height, 10);
        },
        client(larghezza, altezza) {
            ImpostaClient(larghezza, altezza);
        },
        sfondo(rosso, verde, blu) {
            form1.style.background = `rgb(${rosso}, ${verde}, ${blu})`;
            document.body.style.background = form1.style.background;
        },
        orologio(numero, millisecondi, attivo) {
            clearInterval(orologi.get(numero));
            orologi.delete(numero);
            misure.orologi[numero] = attivo ? millisecondi : 0;
            if (attivo && millisecondi > 0) {
                orologi.set(
                    numero,
                    setInterval(() => Scatta(numero), millisecondi),
                );
            }
        },
        rapporto(testo) {
            ApriRapporto(testo);
        },
        scena(indirizzo, larghezza, altezza) {
            if (tela.width !== larghezza || tela.height !== altezza) {
                tela.width = larghezza;
                tela.height = altezza;
            }
            const byte = new Uint8ClampedArray(
                modulo.HEAPU8.buffer,
                indirizzo,
                larghezza * altezza * 4,
            );
            contesto.putImageData(new ImageData(byte, larghezza, altezza), 0, 0);
            misure.fotogrammi += 1;
            // Checked at every frame as well: not every change of ratio fires an event.
            SeguiRapporto();
            if (misure.primoFotogramma === null) {
                misure.primoFotogramma = performance.now();
            }
        },
    };

    function RegistraApp() {
        if (location.protocol !== 'http:' && location.protocol !== 'https:') {
            return; // opened from disk: no manifest, no service worker
        }
        const manifesto = document.createElement('link');
        manifesto.rel = 'manifest';
        manifesto.href = 'manifest.webmanifest';
        document.head.append(manifesto);
        if ('serviceWorker' in navigator) {
            // The worker's files are checked on the network at every update, whatever the
            // server's caching says; its scope is this folder alone.
            navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((errore) => {
                console.warn('Bilurna: service worker', errore);
            });
        }
    }

    async function Avvia() {
        RegistraApp();
        await CaricaCaratteri();
        modulo = await globalThis.Bilurna({ faccia });
        progetto = JSON.parse(modulo.UTF8ToString(modulo._bilurna_progetto()));
        Costruisci();
        const separatore = modulo.allocateUTF8(SeparatoreDecimale());
        modulo._bilurna_avvia(separatore);
        modulo._free(separatore);
        SeguiRapporto();
        // The first field takes the focus with its text selected: typing replaces the value.
        const primo = controlli.get(progetto.primoCampo);
        primo.focus({ preventScroll: true });
        primo.select();
        misure.pronto = performance.now();
        globalThis.BilurnaModulo = modulo;
    }

    Avvia().catch((errore) => {
        console.error('Bilurna:', errore);
    });
})();
