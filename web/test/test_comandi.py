"""The window's commands: start and stop, the clocks, the buttons by keyboard, the panel and its
figures."""

import pytest
from selenium.webdriver.common.keys import Keys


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
    """The browser's timers: three of 30 ms while running; 500 ms for the frames when stopped."""
    with pagina() as p:
        # What the browser runs: an interval for each running clock, none for a stopped one.
        intervalli = lambda: sorted(p.js("return Object.values(BilurnaMisure.intervalli)"))
        assert p.periodi() == [30, 30, 30], p.periodi()
        p.el("Button1").click()
        # Each body's clock fires once more, moves nothing and stops.
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        assert intervalli() == [500], intervalli()
        p.el("Button1").click()
        assert p.periodi() == [30, 30, 30], p.periodi()
        assert intervalli() == [30, 30, 30], intervalli()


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


def test_cifre_lunghe_nel_pannello(pagina):
    """A figure too long for its label ends in "…" before the next label, whole in the tooltip
    and, in words, in the accessible name; a figure that fits again after it keeps nothing of
    the cut."""
    with pagina() as p:
        progetto = p.progetto()
        pannello = [c for c in progetto["controlli"] if not c["nelGruppo"]]
        p.el("Button4").click()
        p.el("Button1").click()
        # Fast discs and a huge mass: the next impacts give figures of twenty digits.
        for campo, valore in (("Edit1", "1000"), ("Edit3", "1000"), ("Edit7", "1e12")):
            p.scrivi(campo, valore)
        p.el("Button1").click()
        p.attendi(lambda d: p.testo("Label14").endswith("\u2026"), 30)
        p.el("Button1").click()  # stopped: the figures stay as they are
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
