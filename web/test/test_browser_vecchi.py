"""Older browsers, emulated in Chromium by deleting what they lack before the page's scripts run:
the oldest the page supports starts, runs and reports; below it, with JavaScript off or with a
font the browser refuses, the page says what is missing or starts without it."""

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import rettangolo
from banco.pagina import NON_VALIDO, mouse
from test_accessibilita import axe

# The oldest browsers the page supports (Safari 12, Chrome 64, Firefox 60) lack these; each is
# deleted where Chromium has it.
PIU_VECCHIO = """(() => {
    delete globalThis.globalThis;
    // A query's list there is no EventTarget: the calls it inherits are hidden.
    for (const n of ['addEventListener', 'removeEventListener']) {
        Object.defineProperty(MediaQueryList.prototype, n, { value: undefined }); }
    delete Intl.NumberFormat.prototype.formatToParts;
    for (const n of ['showModal', 'show', 'close']) {
        delete HTMLDialogElement.prototype[n]; }
    delete window.HTMLDialogElement;
    delete window.PerformanceObserver;
})();"""

# The page's line, shown, or the page started.
AVVISO_MOSTRATO = "return document.getElementById('Avviso').getClientRects().length > 0"
CONSIGLIO = ("aprire Bilurna con un altro browser aggiornato del dispositivo, o usare il "
             "programma Bilurna per computer.")


def avviso(p):
    return p.js("return document.getElementById('Avviso').innerText")


def test_il_piu_vecchio_parte(pagina):
    """The oldest browser the page supports: the page starts, runs and follows a new screen
    ratio, the comma of it-IT is
    its separator, a bad value is reported in the page's own box over a veil that covers the
    viewport, a click behind it reaches nothing and leaves the focus on "OK", and Enter and
    Escape close it."""
    with pagina(prima=PIU_VECCHIO) as p:
        assert p.js("return 'globalThis' in window && globalThis === window")
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)
        p.emula("finestra", 2)  # a new ratio followed: the scene's bitmap at it
        p.attendi(lambda d: p.scena()[:2] == [1000, 1000])
        # The separator, without formatToParts: "0,5" is a number, "0.5" is not.
        p.scrivi_e_riavvia("Edit9", "0,5")
        assert not p.rapporto_aperto()
        for chiudi in (Keys.ENTER, Keys.ESCAPE):
            p.scrivi_e_riavvia("Edit9", "0.5")
            assert p.rapporto_aperto()
            assert p.testo("RapportoTesto") == NON_VALIDO.format("0.5")
            velo = rettangolo(p, "RapportoVelo")
            vista = p.js("const e = document.documentElement;"
                         "return [e.clientWidth, e.clientHeight]")
            assert velo["left"] <= 0 and velo["top"] <= 0, velo
            assert velo["right"] >= vista[0] and velo["bottom"] >= vista[1], (velo, vista)
            # A click on the start button behind the veil: nothing happens, the focus stays.
            bottone = rettangolo(p, "Button1")
            x, y = bottone["left"] + bottone["width"] / 2, bottone["top"] + bottone["height"] / 2
            assert p.js("return document.elementFromPoint(arguments[0], arguments[1]).id",
                        x, y) == "RapportoVelo"
            for tipo in ("mousePressed", "mouseReleased"):
                mouse(p, tipo, x, y, button="left", clickCount=1)
            assert p.rapporto_aperto()
            assert p.attivo() == "RapportoOk"
            p.driver.switch_to.active_element.send_keys(chiudi)
            p.attendi(lambda d: not p.rapporto_aperto())
            assert not p.js("return document.getElementById('RapportoVelo')")
            assert p.attivo() == "Button1"


# Below the oldest supported: what each case deletes, and what the line then names.
SOTTO_IL_MINIMO = [
    pytest.param("delete Promise.prototype.finally;", "manca JavaScript recente",
                 id="javascript-vecchio"),
    pytest.param("delete window.CSS;", "mancano le variabili CSS", id="senza-variabili-css"),
    pytest.param("delete Object.entries; delete window.CSS;",
                 "mancano JavaScript recente e le variabili CSS", id="due-mancanti"),
]


@pytest.mark.parametrize("togli, mancante", SOTTO_IL_MINIMO)
def test_sotto_il_minimo(pagina, togli, mancante):
    """A browser older than those supported: one line says what it lacks and what the student
    can do; the window never shows, so nothing takes input that would then be lost."""
    with pagina(prima=togli, pronta=AVVISO_MOSTRATO) as p:
        assert avviso(p) == f"Questo browser è troppo vecchio per Bilurna (gli {mancante}): " \
            f"{CONSIGLIO}"
        p.attendi(lambda d: p.js("return document.readyState === 'complete'"))
        assert p.js("return document.getElementById('Form1').hidden")
        assert p.attivo() in ("", None)
        assert avviso(p).startswith("Questo browser è troppo vecchio")


def test_script_che_non_parte(pagina):
    """A browser that cannot run the page's script to its end (here a built-in it needs at once
    is gone): once the page has loaded, the line says so instead of a blank page."""
    with pagina(prima="delete window.Map;", pronta=AVVISO_MOSTRATO, console=False) as p:
        p.attendi(lambda d: avviso(p) == f"Questo browser non riesce ad avviare Bilurna: "
                  f"{CONSIGLIO}")
        assert p.js("return document.getElementById('Form1').hidden")


def test_senza_javascript(pagina):
    """JavaScript off: the page's one line says so and what to do, in the page's own box."""
    with pagina() as p:
        p.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            p.driver.get(p.banco.indice.as_uri())
            risposta = p.driver.execute_cdp_cmd("Runtime.evaluate", {
                "expression": "[document.getElementById('SenzaScript').innerText,"
                              " getComputedStyle(document.getElementById('SenzaScript'))"
                              ".backgroundColor,"
                              " document.getElementById('Form1').getClientRects().length]",
                "returnByValue": True})
        finally:
            p.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
            p.ricarica()
        testo, sfondo, finestra = risposta["result"]["value"]
        assert testo == ("Bilurna ha bisogno di JavaScript, che in questo browser è spento: "
                         "accenderlo nelle impostazioni, aprire Bilurna con un altro browser o "
                         "usare il programma Bilurna per computer.")
        assert sfondo == "rgb(255, 243, 196)"
        assert finestra == 0


# A browser that refuses the page's fonts: their loading fails.
CARATTERE_RIFIUTATO = """FontFace.prototype.load = function () {
    return Promise.reject(new DOMException('refused', 'SyntaxError')); };"""


def test_carattere_rifiutato(pagina):
    """A font the browser refuses: the page starts in the system's sans-serif and runs."""
    with pagina(prima=CARATTERE_RIFIUTATO) as p:
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)
        assert p.js("return [...document.fonts].every((f) => f.family !== 'Liberation Sans' "
                    "&& f.family !== '\"Liberation Sans\"')")
        assert not p.js(AVVISO_MOSTRATO)
        p.scrivi_e_riavvia("Edit1", "abc")
        assert p.testo("RapportoTesto") == NON_VALIDO.format("abc")


def test_verifica_axe_vecchi(pagina, banco, servito):
    """axe-core finds nothing in the oldest engine's report, in the page's own box over its
    veil, nor against WCAG in the line below the oldest."""
    assert banco.npm is not None, "no --npm folder given: the audit was not made"
    server = servito()  # served: from disk, axe's reading of the style sheet is refused
    with pagina(indirizzo=server.indirizzo, prima=PIU_VECCHIO) as p:
        p.scrivi_e_riavvia("Edit1", "abc")
        assert p.rapporto_aperto()
        assert axe(p) == [], "report"
    # The line alone, with the window hidden, has no main landmark: there the rules of WCAG
    # A and AA, without axe's best practices.
    with pagina(indirizzo=server.indirizzo, prima="delete Promise.prototype.finally;",
                pronta=AVVISO_MOSTRATO) as p:
        p.js((p.banco.npm / "axe-core" / "axe.min.js").read_text())
        violazioni = p.driver.execute_async_script(
            "axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']})"
            ".then((r) => arguments[0](r.violations.map((v) => v.id)))")
        assert violazioni == [], "below the oldest"
