'use strict';

// The page is the window's second face. The module brings the design table, the behaviour and
// the scene's pixels; this file builds the controls from the table, carries the user's clicks
// and the browser's timers in, and shows what the module changes: captions, the client height,
// the reports and the frames.
(function () {
    const form1 = document.getElementById('Form1');
    const contenitore = document.getElementById('contenitore');
    const avviso = document.getElementById('Avviso');
    const dialogo = document.getElementById('Rapporto');
    const testoRapporto = document.getElementById('RapportoTesto');
    const okRapporto = document.getElementById('RapportoOk');

    // One line on the page for each way the start can fail: what is wrong and what to do.
    const avvisi = {
        fileMancanti: avviso.textContent,
        webAssembly:
            "Il server vieta WebAssembly con la sua Content-Security-Policy: l'amministratore " +
            "deve permettere script-src 'self' 'wasm-unsafe-eval'.",
        senzaDialog:
            'Questo browser non ha le finestre di dialogo (<dialog>): i messaggi di Bilurna ' +
            'compaiono in un riquadro della pagina.',
        altro:
            'Bilurna non è riuscita a partire in questo browser: aprirla con un browser ' +
            'aggiornato.',
    };
    function Avvisa(testo) {
        avviso.textContent = testo;
        avviso.classList.remove('file-mancanti');
        Disponi();
    }
    avviso.textContent = '';

    const controlli = new Map(); // designer name → element
    const orologi = new Map(); // clock number → setInterval handle
    let modulo = null;
    let progetto = null;
    let tela = null;
    let contesto = null;
    let focoPrimaDelRapporto = null;
    const misuratore = document.createElement('canvas').getContext('2d');
    let vistaPrimaDelRapporto = [0, 0];

    // The window's scale: every designed length is multiplied by it (--s). In the narrow
    // arrangement the scene, the group box and the panel stand one below the other.
    const margine = 8; // CSS px of page around the window, where there is room for it
    const leggibile = 9; // CSS px: the smallest caption the whole window may show
    let scala = 1;
    let scalaScena = 1; // CSS px of the scene per scene pixel
    let larghezzaClient = 0;
    let altezzaClient = 0;
    let carattere = 0; // the captions' size at a scale of 1
    let carattereMinimo = 0; // the browser's minimum font size, 0 when it has none

    // Measuring hooks, empty in the page users get: the folder the tests and the benchmark use
    // adds misure.js before this file, which fills them, as the desktop's measuring build does.
    const misura = globalThis.BilurnaMisura || {
        scatto(esegui) {
            esegui();
        },
        rapporto() {},
        orologio() {},
        fotogramma() {},
        pronto() {},
    };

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

    // The browser's language gives the decimal separator, whatever character it is. A tag
    // `Intl` refuses ("C" under a C locale, "en_US") gives way to the browser's next language,
    // and none at all to ".": only the separator depends on it, never the start.
    function SeparatoreDecimale() {
        for (const lingua of [navigator.language, ...(navigator.languages || [])]) {
            let parte;
            try {
                parte = new Intl.NumberFormat(lingua)
                    .formatToParts(1.5)
                    .find((p) => p.type === 'decimal');
            } catch (errore) {
                if (errore instanceof RangeError) {
                    continue;
                }
                throw errore;
            }
            return parte ? parte.value : '.';
        }
        return '.';
    }

    function Px(valore) {
        return `${valore}px`;
    }

    // A designed length at the window's scale.
    function S(valore) {
        return `calc(var(--s) * ${valore}px)`;
    }

    function Colloca(elemento, left, top) {
        elemento.style.left = S(left);
        elemento.style.top = S(top);
    }

    function CreaScena() {
        tela = document.createElement('canvas');
        tela.id = 'Image3';
        tela.setAttribute('role', 'img');
        tela.setAttribute('aria-label', progetto.testoScena);
        contesto = tela.getContext('2d', { alpha: false });
        form1.append(tela);
    }

    function CreaGruppo() {
        const gruppo = document.createElement('div');
        gruppo.id = 'DatiIniziali';
        gruppo.setAttribute('role', 'group');
        gruppo.setAttribute('aria-labelledby', progetto.titolo);
        gruppo.style.width = S(progetto.gruppo.width);
        gruppo.style.height = S(progetto.gruppo.height);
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
        titolo.style.fontSize = S(progetto.carattereTitolo);
        const aCapo = progetto.controlli.find((c) => c.nome === progetto.etichettaACapo);
        controlli.get(aCapo.nome).classList.add('a-capo');
        controlli.get(aCapo.nome).style.width = S(aCapo.width);
        form1.hidden = false;
        carattereMinimo = CarattereMinimo();
        AdattaCarattere();
        ImpostaClient(progetto.larghezzaClient, progetto.altezzaClient);
    }

    // The browser's minimum font size: what it makes of a 1-px font, as drawn. Firefox reports
    // the 1 px it was given while drawing at its minimum, so the drawn height of a 1-px probe is
    // set against that of a 100-px one, in the same font, to the whole pixel the settings offer.
    function CarattereMinimo() {
        const sonde = ['1px', '100px'].map((dimensione) => {
            const sonda = document.createElement('span');
            sonda.style.fontSize = dimensione;
            sonda.style.lineHeight = 'normal';
            sonda.textContent = 'x';
            document.body.append(sonda);
            return sonda;
        });
        const [piccola, grande] = sonde.map((s) => s.getBoundingClientRect().height);
        const calcolato = parseFloat(getComputedStyle(sonde[0]).fontSize);
        sonde.forEach((s) => s.remove());
        const px = Math.max(calcolato, Math.round((100 * piccola) / grande));
        return px > 1 ? px : 0;
    }

    // The largest whole size, up to the designed one, at which every caption fits its designed
    // box, as the desktop chooses it for its scalable font. Measured at a scale at which no
    // size tried falls under the browser's minimum.
    // The module picks it by the design's rule; the page measures the texts as it draws them.
    // A button's 1-px border and the room the caption keeps from it take 4 px of its width.
    function AdattaCarattere() {
        carattere = modulo._bilurna_carattere(4);
        form1.style.setProperty('--carattere', S(carattere));
    }

    // The panel's labels two to a row in the narrow arrangement, each pair a column of the
    // designed panel; a column's room is the widest designed room of a label to the next one.
    function RigheDelPannello() {
        const pannello = progetto.controlli.filter((c) => !c.nelGruppo);
        const colonne = new Map();
        for (const c of pannello) {
            if (!colonne.has(c.left)) {
                colonne.set(c.left, []);
            }
            colonne.get(c.left).push(c);
        }
        let stanza = 0;
        for (const c of pannello) {
            const seguenti = pannello
                .filter((d) => d.top === c.top && d.left > c.left)
                .map((d) => d.left);
            stanza = Math.max(stanza, Math.min(larghezzaClient, ...seguenti) - c.left);
        }
        const righe = [...colonne.keys()]
            .sort((a, b) => a - b)
            .map((left) => colonne.get(left).sort((a, b) => a.top - b.top));
        const cime = [...new Set(pannello.map((c) => c.top))].sort((a, b) => a - b);
        const passo = cime.length > 1 ? cime[1] - cime[0] : pannello[0].height;
        return { righe, stanza, passo };
    }

    // Fits the window to the screen: whole, as large as the page's layout viewport allows, or,
    // where its captions would be smaller than `leggibile` or than the browser's minimum, the
    // narrow arrangement. In a viewport of the window's own size the scale is 1.
    function Disponi() {
        if (progetto === null || larghezzaClient === 0) {
            return;
        }
        const radice = document.documentElement;
        const sopra = avviso.offsetHeight;
        radice.classList.remove('stretta');
        const larghezza = radice.clientWidth;
        const altezza = radice.clientHeight - sopra;
        const w = larghezzaClient;
        const h = altezzaClient;
        const senzaBordo = Math.min(larghezza / w, altezza / h);
        const conBordo = Math.min((larghezza - 2 * margine) / w, (altezza - 2 * margine) / h);
        const s = senzaBordo >= 1 ? Math.max(1, conBordo) : conBordo;
        const minimo = Math.max(leggibile, carattereMinimo);
        const stretta = s * carattere < minimo;
        const gruppo = document.getElementById('DatiIniziali');
        if (!stretta) {
            scala = s;
            scalaScena = s;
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
            form1.style.left = Px((larghezza - w * s) / 2);
            form1.style.top = Px((altezza - h * s) / 2);
            contenitore.style.height = Px(altezza);
        } else {
            radice.classList.add('stretta');
            const larghezzaStretta = radice.clientWidth; // without the scroll bar's room
            // The scene whole on the screen, as large as it fits; the controls as wide as it,
            // at least as large as is readable.
            const lato = Math.max(1, Math.min(larghezzaStretta, altezza) - 2 * margine);
            const { righe, stanza, passo } = RigheDelPannello();
            const colonna = Math.max(progetto.gruppo.width, 2 * stanza);
            scala = Math.max(minimo / carattere, lato / colonna);
            scalaScena = lato / progetto.image3.width;
            const latoD = lato / scala;
            const larghezzaD = Math.max(latoD, colonna);
            const yGruppo = latoD + margine / scala;
            const yPannello = yGruppo + progetto.gruppo.height + margine / scala;
            Colloca(tela, (larghezzaD - latoD) / 2, 0);
            tela.style.width = Px(lato);
            tela.style.height = Px(lato);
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
            form1.style.left = Px(Math.max(margine, (larghezzaStretta - larghezzaD * scala) / 2));
            form1.style.top = Px(margine);
            contenitore.style.height = Px(fondo * scala + 2 * margine);
        }
        form1.style.setProperty('--s', scala);
        SeguiDensita();
        CollocaRapporto();
    }

    // The window's client area; the module has said which controls lie outside it.
    function ImpostaClient(larghezza, altezza) {
        larghezzaClient = larghezza;
        altezzaClient = altezza;
        Disponi();
    }

    // One tick of a clock: a body's tick, or a frame with its showing.
    function Scatta(numero) {
        misura.scatto(() => modulo._bilurna_scatta(numero));
    }

    function Clic(pulsante) {
        modulo._bilurna_clic(pulsante);
    }

    // The scene's bitmap at the device pixels it covers: the screen's pixel ratio times the
    // scene's scale times the pinch-zoom. A zoom or a move to another screen makes a new one.
    // A change of resolution is signalled by its media query, and a zoom by a resize too (an
    // emulated ratio only by that); the query is held, or it could be collected with its
    // listener. The module caps the ratio it draws at; the browser scales beyond it.
    let densitaAttuale = null;
    let schermoAttuale = null;
    let richiestaDensita = null;
    function SeguiDensita() {
        if (modulo === null || progetto === null) {
            return;
        }
        const schermo = window.devicePixelRatio || 1;
        const pizzico = window.visualViewport ? window.visualViewport.scale : 1;
        const densita = schermo * scalaScena * pizzico;
        if (densita !== densitaAttuale) {
            densitaAttuale = densita;
            modulo._bilurna_densita(densita);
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
        window.visualViewport.addEventListener('resize', () => {
            SeguiDensita();
            CollocaRapporto();
        });
        window.visualViewport.addEventListener('scroll', CollocaRapporto);
    }

    // The report: the browser's modal <dialog>, or where there is none, the same element shown
    // over a veil that takes the clicks, with the focus kept inside it.
    const conDialog = typeof dialogo.showModal === 'function';
    let velo = null;

    function RapportoAperto() {
        return dialogo.hasAttribute('open');
    }

    // In the middle of what the user sees (the visual viewport: after a pinch-zoom or a scroll
    // it is not the page's layout viewport, on which a <dialog> centres), whole, and as large
    // as the window's captions.
    function CollocaRapporto() {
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
        let fattore = Math.max(1, scala) / vv.scale;
        let r = null;
        for (let prova = 0; prova < 4; ++prova) {
            dialogo.style.fontSize = Px(12 * fattore);
            dialogo.style.maxWidth = `min(43.33em, ${spazioL}px)`;
            dialogo.style.minWidth = `min(21.67em, ${spazioL}px)`;
            r = dialogo.getBoundingClientRect();
            if (r.height <= spazioA + 0.5) {
                break;
            }
            fattore *= spazioA / r.height;
        }
        dialogo.style.left = Px(vv.offsetLeft + (vv.width - r.width) / 2);
        dialogo.style.top = Px(vv.offsetTop + (vv.height - r.height) / 2);
    }

    function ApriRapporto(testo) {
        misura.rapporto();
        focoPrimaDelRapporto = document.activeElement;
        vistaPrimaDelRapporto = [window.scrollX, window.scrollY];
        testoRapporto.textContent = testo;
        if (conDialog) {
            dialogo.showModal();
        } else {
            velo = document.createElement('div');
            velo.id = 'RapportoVelo';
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

    // The focus and the view back where they were; the next report that waits opens now.
    function RapportoChiuso() {
        const foco = focoPrimaDelRapporto;
        focoPrimaDelRapporto = null;
        if (foco && foco.isConnected) {
            foco.focus({ preventScroll: true });
        }
        window.scrollTo(vistaPrimaDelRapporto[0], vistaPrimaDelRapporto[1]);
        modulo._bilurna_rapporto_chiuso();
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
    }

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

    // A text's width in the controls' font at a pixel size, in the window's designed pixels,
    // whatever the scale: the design's rules (the captions' size, the panel's cut) measure by it.
    function LarghezzaTesto(testo, pixel) {
        misuratore.font = `${pixel}px "${progetto.famiglia}"`;
        return misuratore.measureText(testo).width;
    }

    // What the module calls.
    const faccia = {
        testo(nome, testo, intero) {
            const elemento = controlli.get(nome);
            elemento.textContent = testo;
            SegnaTaglio(elemento, intero);
        },
        leggi(nome) {
            return controlli.get(nome).value;
        },
        altezzaClient() {
            return altezzaClient;
        },
        client(larghezza, altezza) {
            ImpostaClient(larghezza, altezza);
        },
        sfondo(colore) {
            form1.style.setProperty('--sfondo', colore);
        },
        // A control outside the client area is neither shown nor read.
        mostrato(nome, mostrato) {
            controlli.get(nome).hidden = !mostrato;
        },
        larghezzaTesto(testo, pixel) {
            return LarghezzaTesto(testo, pixel);
        },
        orologio(numero, millisecondi, attivo) {
            clearInterval(orologi.get(numero));
            orologi.delete(numero);
            misura.orologio(numero, attivo ? millisecondi : 0);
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
            misura.fotogramma();
            // Checked at every frame as well: not every change of ratio fires an event.
            SeguiDensita();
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

    // A Content-Security-Policy without 'wasm-unsafe-eval' refuses to compile the module.
    let webAssemblyVietato = false;
    document.addEventListener('securitypolicyviolation', (evento) => {
        if (evento.blockedURI === 'wasm-eval') {
            webAssemblyVietato = true;
        }
    });

    async function Avvia() {
        if (typeof globalThis.Bilurna !== 'function' || !globalThis.BilurnaCaratteri) {
            Avvisa(avvisi.fileMancanti);
            return;
        }
        if (!conDialog) {
            Avvisa(avvisi.senzaDialog);
        }
        RegistraApp();
        await CaricaCaratteri();
        modulo = await globalThis.Bilurna({ faccia });
        progetto = JSON.parse(modulo.UTF8ToString(modulo._bilurna_progetto()));
        Costruisci();
        const separatore = modulo.allocateUTF8(SeparatoreDecimale());
        modulo._bilurna_avvia(separatore);
        modulo._free(separatore);
        SeguiDensita();
        // The first field takes the focus with its text selected: typing replaces the value.
        const primo = controlli.get(progetto.primoCampo);
        primo.focus({ preventScroll: true });
        primo.select();
        misura.pronto();
        globalThis.BilurnaModulo = modulo;
    }

    Avvia().catch((errore) => {
        console.error('Bilurna:', errore);
        const vietato =
            webAssemblyVietato || /Content Security Policy|wasm-eval/.test(String(errore));
        Avvisa(vietato ? avvisi.webAssembly : avvisi.altro);
    });
})();
