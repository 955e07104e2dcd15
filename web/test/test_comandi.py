"""The window's commands: start and stop, the clocks and their browser timers, the buttons by
keyboard, the panel and its figures, cut at the size they are drawn."""

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import SPAZIATURA


@pytest.mark.ogni_motore
def test_avvio_e_arresto(pagina):
    with pagina() as p:
        assert p.testo("Button1") == "Ferma il sistema"
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)
        p.el("Button1").click()
        assert p.testo("Button1") == "Avvia il sistema"
        # The bodies' clocks stopped, then the frame after their last tick.
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        p.attendi_fotogrammi(1)
        fermo = p.scena()
        p.attendi_fotogrammi(2)  # two frames of the stopped system
        assert p.scena() == fermo
        p.el("Button1").click()
        assert p.testo("Button1") == "Ferma il sistema"
        p.attendi(lambda d: p.scena() != fermo)


@pytest.mark.ogni_motore
def test_periodi_degli_orologi(pagina):
    """The clocks: three of 30 ms while running; 500 ms for the frames when stopped. What the
    browser runs: no interval for a stopped clock, and one for the clocks started together."""
    with pagina() as p:
        intervalli = lambda: sorted(p.js("return Object.values(BilurnaMisure.intervalli)"))
        assert p.periodi() == [30, 30, 30], p.periodi()
        p.el("Button1").click()
        # Each body's clock fires once more, moves nothing and stops.
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        assert intervalli() == [500], intervalli()
        p.el("Button1").click()
        assert p.periodi() == [30, 30, 30], p.periodi()
        assert intervalli() == [30], intervalli()  # all three, started by one press


# Every timer the page starts and stops from now on: the live ones by handle with their period,
# the periods started, the periods stopped (-1 for a timer started before this was put in).
TIMER_CONTATI = """
    if (!globalThis.timerContati) {
        const vivi = new Map();
        const contati = { vivi, avviati: [], fermati: [], vecchi: new Set() };
        const avvia = window.setInterval.bind(window);
        const ferma = window.clearInterval.bind(window);
        window.setInterval = (funzione, millisecondi, ...resto) => {
            const numero = avvia(funzione, millisecondi, ...resto);
            vivi.set(numero, millisecondi);
            contati.avviati.push(millisecondi);
            return numero;
        };
        window.clearInterval = (numero) => {
            if (numero !== undefined) {
                if (!vivi.has(numero)) {
                    contati.vecchi.add(numero);
                }
                contati.fermati.push(vivi.has(numero) ? vivi.get(numero) : -1);
                vivi.delete(numero);
            }
            ferma(numero);
        };
        globalThis.timerContati = contati;
    }
    const c = globalThis.timerContati;
    return { vivi: [...c.vivi.values()].sort((a, b) => a - b), avviati: c.avviati.length,
             fermati: c.fermati.length, vecchi: c.vecchi.size };"""


@pytest.mark.ogni_motore
def test_timer_degli_orologi(pagina):
    """One browser timer for the clocks that run started together, at their period (all three
    at first and after a press of the start button): a change of period or of state takes the
    clock out of its timer, a timer left with no clock stops, and the timers a press started
    and stopped are counted; an action that changes no clock (the overlays, the panel, frames
    going by) starts and stops no timer. The actions follow one another on one page: each
    starts from the timers the one before left."""
    with pagina() as p:
        p.js(TIMER_CONTATI)
        clic = lambda nome: lambda: p.el(nome).click()
        fermo, in_corsa = [0, 0, 500], [30, 30, 30]
        # What is done, the clocks' periods it leaves, then the live timers' periods, how many
        # timers it started (None: not counted) and how many it stopped, and how many of the
        # timers from before the count it stopped.
        # A stop: the bodies' clocks begin a period again, together (one timer of 30 ms, for
        # their one more tick), the frames' clock one of 500 ms; the three's timer, left with no
        # clock, stops, and the bodies' timer once their last ticks have stopped them.
        casi = [
            ("stop", clic("Button1"), fermo, [500], 2, 2, 1),
            ("overlay", clic("Button2"), fermo, [500], 0, 0, 1),
            ("centre of mass", clic("Button3"), fermo, [500], 0, 0, 1),
            ("panel", clic("Button4"), fermo, [500], 0, 0, 1),
            ("panel again", clic("Button4"), fermo, [500], 0, 0, 1),
            ("start", clic("Button1"), in_corsa, [30], None, None, 1),
            ("frames", lambda: p.attendi_fotogrammi(10), in_corsa, [30], 0, 0, 1),
            ("overlay running", clic("Button2"), in_corsa, [30], 0, 0, 1),
            ("stop again", clic("Button1"), fermo, [500], 2, 2, 1),
        ]
        for nome, azione, orologi, vivi, avviati, fermati, vecchi in casi:
            prima = p.js(TIMER_CONTATI)
            azione()
            p.attendi(lambda d: p.periodi() == orologi)
            p.attendi_fotogrammi(2)  # what the action and the next ticks were to do is done
            dopo = p.js(TIMER_CONTATI)
            caso = (nome, prima, dopo)
            assert dopo["vivi"] == vivi, caso
            if avviati is not None:
                assert dopo["avviati"] - prima["avviati"] == avviati, caso
                assert dopo["fermati"] - prima["fermati"] == fermati, caso
            assert dopo["vecchi"] == vecchi, caso

@pytest.mark.ogni_motore
def test_pulsanti_da_tastiera(pagina):
    """Enter and Space press a focused button, once per press."""
    with pagina() as p:
        p.js("document.getElementById('Button2').focus()")
        p.el("Button2").send_keys(Keys.ENTER)
        assert p.testo("Button2") == "Non visualizzare linee dei vettori posizione"
        p.el("Button2").send_keys(Keys.SPACE)
        assert p.testo("Button2") == "Visualizza linee dei vettori posizione"
        p.el("Button3").click()
        assert p.testo("Button3") == "Non visualizzare linee vettori sistema (c.m.)"


@pytest.mark.ogni_motore
def test_pannello(pagina):
    with pagina() as p:
        assert p.js("return document.getElementById('Label6').hidden")
        p.el("Button4").click()
        assert p.testo("Button4") == "Chiudi dati collisioni"
        assert p.js("return document.getElementById('Form1').clientHeight") == 540
        assert not p.js("return document.getElementById('Label6').hidden")
        for c in p.progetto()["controlli"]:
            if not c["nelGruppo"]:
                posto = p.js("const f = document.getElementById('Form1').getBoundingClientRect();"
                             "const r = document.getElementById(arguments[0])"
                             ".getBoundingClientRect(); return [r.left - f.left, r.top - f.top]",
                             c["nome"])
                assert posto == [c["left"], c["top"]], (c, posto)
        # The first impact comes at the second disc's first tick.
        assert p.testo("Label6").startswith("Op. Massa1 = ")
        assert p.testo("Label14").startswith("Ek = ")
        p.el("Button4").click()
        assert p.testo("Button4") == "Vedi dati collisioni"
        assert p.js("return document.getElementById('Form1').clientHeight") == 500
        assert p.js("return document.getElementById('Label6').hidden")


def cifre_tagliate(p):
    """The panel shown, and the system stopped once a figure is too long for its label: fast
    discs and a huge mass give figures of twenty digits. Stopped, the figures stay as they are."""
    p.el("Button4").click()
    p.el("Button1").click()
    for campo, valore in (("Edit1", "1000"), ("Edit3", "1000"), ("Edit7", "1e12")):
        p.scrivi(campo, valore)
    p.el("Button1").click()
    p.attendi(lambda d: p.testo("Label14").endswith("\u2026"), 30)
    p.el("Button1").click()


def test_cifre_lunghe_nel_pannello(pagina):
    """A figure too long for its label ends in "…" before the next label, whole in the tooltip
    and, in words, in the accessible name; a figure that fits again after it keeps nothing of
    the cut."""
    with pagina() as p:
        progetto = p.progetto()
        pannello = [c for c in progetto["controlli"] if not c["nelGruppo"]]
        cifre_tagliate(p)
        mostrato = p.testo("Label14")
        intero = p.js("return document.getElementById('Label14').title")
        assert intero.startswith("Ek = ") and intero.startswith(mostrato[:-1]), (mostrato, intero)
        assert len(intero) > len(mostrato)
        # The longest head that fits, in the captions' size the page shows: one more character
        # and "…" would reach past the label's room.
        stanza = next(c["stanza"] for c in pannello if c["nome"] == "Label14")
        piu_lungo = p.js("const c = document.createElement('canvas').getContext('2d');"
                         "c.font = getComputedStyle(document.getElementById('Label14')).font;"
                         "return c.measureText(arguments[0]).width",
                         intero[:len(mostrato)] + "\u2026")
        assert piu_lungo > stanza, (mostrato, intero, piu_lungo, stanza)
        # A screen reader says the whole figure, in words: its eighteen digits as a power of ten.
        parole = p.js("return document.getElementById('Label14').getAttribute('aria-label')")
        assert parole.startswith("Energia cinetica totale: ") and "elevato alla 17" in parole \
            and "." not in parole, (parole, intero)
        p.driver.execute_cdp_cmd("Accessibility.enable", {})
        nomi = {n.get("name", {}).get("value") for n in
                p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                if not n.get("ignored")}
        assert parole in nomi, nomi
        # No label reaches the next one, cut or not.
        for c in pannello:
            fine = min([v["left"] for v in pannello
                        if v["top"] == c["top"] and v["left"] > c["left"]] +
                       [progetto["larghezzaClient"]])
            destra = p.js("const f = document.getElementById('Form1').getBoundingClientRect();"
                          "return document.getElementById(arguments[0])"
                          ".getBoundingClientRect().right - f.left", c["nome"])
            assert destra <= fine + 0.01, (c["nome"], p.testo(c["nome"]), destra, fine)
        p.scrivi("Edit7", "10")
        p.el("Button1").click()
        p.attendi(lambda d: not p.testo("Label14").endswith("\u2026"), 30)
        assert p.testo("Label14").startswith("Ek = ")
        assert not p.js("return document.getElementById('Label14').hasAttribute('title')")
        assert p.js("return document.getElementById('Label14').getAttribute('aria-label')") \
            .startswith("Energia cinetica totale: ")


# For each label of the panel: the figure shown, the whole one when it was cut, its room, and
# in the window's designed pixels the width of what it shows and, cut, of the shown head with
# one more character of the figure before its "…": measured as the page draws it, a copy of
# the label with its font and spacing.
TAGLI = """
    const s = parseFloat(getComputedStyle(document.getElementById('Form1'))
        .getPropertyValue('--s'));
    return arguments[0].map(([nome, stanza]) => {
        const e = document.getElementById(nome);
        const larghezza = (testo) => {
            const copia = e.cloneNode(false);
            copia.removeAttribute('id');
            copia.style.visibility = 'hidden';
            copia.textContent = testo;
            e.parentElement.append(copia);
            const w = copia.getBoundingClientRect().width / s;
            copia.remove();
            return w;
        };
        const mostrato = e.textContent;
        const intero = e.hasAttribute('title') ? e.title : null;
        const testa = [...mostrato].slice(0, -1);
        const unoDiPiu = intero === null ? null
            : larghezza([...intero].slice(0, testa.length + 1).join('') + '\\u2026');
        return [nome, mostrato, intero, stanza, larghezza(mostrato), unoDiPiu];
    });"""


# Plain, and under a reading aid's wider spacing: WebKit's driver runs no script before the
# page's, so there the spacing is tried in the other engines only.
@pytest.mark.parametrize("prima", [
    pytest.param(None, marks=pytest.mark.ogni_motore, id="plain"),
    pytest.param(SPAZIATURA, marks=pytest.mark.motori("chromium", "firefox"), id="spaced"),
])
def test_taglio_alla_dimensione_disegnata(pagina, prima):
    """A panel figure is cut at the last whole character at which its head and "…" fit the
    label's room as the label draws it: at the captions' size the page shows (10 px; 8 px
    under a reading aid's wider spacing), not at the designed 11 px. A figure that fits is not
    cut."""
    with pagina(prima=prima) as p:
        stanze = [[c["nome"], c["stanza"]] for c in p.progetto()["controlli"]
                  if not c["nelGruppo"]]
        cifre_tagliate(p)
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        tagli = p.js(TAGLI, stanze)
        assert any(t[2] is not None for t in tagli), tagli
        assert any(t[2] is None for t in tagli), tagli
        for nome, mostrato, intero, stanza, larghezza, uno_di_piu in tagli:
            assert larghezza <= stanza + 0.05, (nome, mostrato, larghezza, stanza)
            if intero is not None:
                assert mostrato.endswith("\u2026") and intero.startswith(mostrato[:-1])
                assert uno_di_piu > stanza - 0.05, (nome, mostrato, intero, uno_di_piu, stanza)
