"""The reports: a bad value's, a NUL in a field, a fault at every frame, keys held and Escape on
a report, and a browser without <dialog>."""

import pytest
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys

from banco.geometria import GEOMETRIA, in_vista, rettangolo
from banco.motori import DISPOSITIVI
from banco.pagina import NON_VALIDO, mouse, premi, tasto

@pytest.mark.ogni_motore
def test_valore_errato_e_rapporto(pagina):
    with pagina() as p:
        p.scrivi_e_riavvia("Edit1", "abc")
        assert p.rapporto_aperto()
        assert p.testo("RapportoTitolo") == "Bilurna"
        assert p.testo("RapportoTesto") == NON_VALIDO.format("abc")
        assert p.attivo() == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"
        # Space closes it as well, and a click.
        p.riavvia()
        assert p.rapporto_aperto()
        p.driver.switch_to.active_element.send_keys(Keys.SPACE)
        p.attendi(lambda d: not p.rapporto_aperto())
        p.riavvia()
        p.el("RapportoOk").click()
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"


def test_nul_in_un_campo(pagina):
    """A NUL pasted into a field reaches the parser and is reported, as on the desktop."""
    with pagina() as p:
        p.scrivi("Edit1", "45")
        p.scrivi("Edit2", "45\x00xyz")
        assert p.js("return document.getElementById('Edit2').value.length") == 6
        p.riavvia()
        assert p.rapporto_aperto()
        assert p.testo("RapportoTesto") == NON_VALIDO.format("45\u2400xyz")
        p.el("RapportoOk").click()


def test_guasto_ricorrente(pagina):
    """A fault at every frame is reported once, one dialog at a time, and the page goes on."""
    with pagina() as p:
        p.js("BilurnaMisure.rapporti = 0")
        p.scrivi_e_riavvia("Edit7", "-3")  # the masses sum to zero: the centre of mass faults
        p.el("Button3").click()
        p.attendi(lambda d: p.rapporto_aperto())
        assert p.testo("RapportoTesto") == "Floating point division by zero."
        p.attendi_fotogrammi(50)  # fifty faulting frames while the report is open
        assert p.js("return BilurnaMisure.rapporti") == 1
        chiusi = 0
        while p.rapporto_aperto() and chiusi < 5:
            p.el("RapportoOk").click()
            chiusi += 1
            p.attendi_fotogrammi(1)
        assert chiusi <= 3, chiusi  # what waited in the queue, each once
        p.attendi_fotogrammi(15)
        assert not p.rapporto_aperto()  # the fault goes on, quietly
        p.el("Button3").click()
        assert p.testo("Button3") == "Visualizza linee vettori sistema (c.m.)"


def test_tasto_tenuto(pagina):
    """Enter held on "Avvia il sistema" with a bad field: its auto-repeat does not close the
    report it opened; a new press does. A held Space neither."""
    with pagina() as p:
        p.el("Button1").click()  # stop
        p.scrivi("Edit1", "abc")
        p.js("document.getElementById('Button1').focus()")
        tasto(p, "keyDown", "Enter")
        assert p.rapporto_aperto()
        for _ in range(5):
            tasto(p, "keyDown", "Enter", ripetuto=True)
        p.attendi_fotogrammi(1)
        assert p.rapporto_aperto()
        for _ in range(3):
            tasto(p, "keyDown", " ", ripetuto=True)
        tasto(p, "keyUp", " ")
        tasto(p, "keyUp", "Enter")
        p.attendi_fotogrammi(1)
        assert p.rapporto_aperto()
        tasto(p, "keyDown", "Enter")
        tasto(p, "keyUp", "Enter")
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"


def due_rapporti(p):
    """Opens a bad value's report and queues a second one behind it."""
    p.el("Button1").click()  # stop
    p.scrivi("Edit1", "abc")
    p.js("document.getElementById('Button1').focus()")
    p.el("Button1").click()
    assert p.rapporto_aperto()
    # While it is open, the first field is right and the second wrong: stop and start again.
    p.scrivi("Edit1", "300")
    p.scrivi("Edit2", "xyz")
    p.js("BilurnaModulo._bilurna_clic(1); BilurnaModulo._bilurna_clic(1)")
    assert p.testo("RapportoTesto") == NON_VALIDO.format("abc")


@pytest.mark.ogni_motore
def test_escape_come_ok(pagina):
    """Escape closes a report as "OK" does: the focus goes back, the next waiting report opens."""
    with pagina() as p:
        due_rapporti(p)
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: p.testo("RapportoTesto") == NON_VALIDO.format("xyz"))
        assert p.rapporto_aperto()
        assert p.attivo() == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"


# A browser without <dialog>: its methods gone before the page's scripts run.
SENZA_DIALOG = """for (const n of ['showModal', 'show', 'close']) {
    delete HTMLDialogElement.prototype[n]; }"""


def test_senza_dialog(pagina):
    """A browser without <dialog>: one line says so, the reports show in the page's own box,
    whole in the viewport, and the queue goes on (Escape and "OK")."""
    with pagina(prima=SENZA_DIALOG) as p:
        avviso = p.js("return document.getElementById('Avviso').innerText")
        assert avviso.startswith("Questo browser non ha le finestre di dialogo"), avviso
        due_rapporti(p)
        r = rettangolo(p, "Rapporto")
        assert r["left"] >= 0 and r["right"] <= 730 and r["top"] >= 0 and r["bottom"] <= 540, r
        assert p.attivo() == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.TAB)  # the focus stays in the report
        assert p.attivo() == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: p.testo("RapportoTesto") == NON_VALIDO.format("xyz"))
        p.el("RapportoOk").click()
        assert not p.rapporto_aperto()
        assert not p.js("return document.getElementById('Rapporto').getClientRects().length")
        assert p.attivo() == "Button1"


# Where a report stands: after a rotation, over a magnified view, on a pinch-zoomed phone.

LUOGO_DEL_RAPPORTO = """const r = document.getElementById('Rapporto').getBoundingClientRect();
    const v = visualViewport;
    return [r.left, r.top, r.right, r.bottom, v.offsetLeft, v.offsetTop, v.width, v.height,
            scrollX, scrollY, innerWidth, innerHeight];"""


def rapporto_al_centro(p):
    """Whether the report lies whole in the middle of what the user sees, and its font size."""
    return p.js("""const r = document.getElementById('Rapporto').getBoundingClientRect();
        const v = visualViewport;
        const intero = r.left >= v.offsetLeft - 0.5 && r.top >= v.offsetTop - 0.5
            && r.right <= v.offsetLeft + v.width + 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
        const centrato = Math.abs((r.left + r.right) / 2 - (v.offsetLeft + v.width / 2)) < 1
            && Math.abs((r.top + r.bottom) / 2 - (v.offsetTop + v.height / 2)) < 1;
        return [intero && centrato,
                parseFloat(getComputedStyle(document.getElementById('Rapporto')).fontSize)];""")


def apri_rapporto_da(p, nome):
    """A bad first field's report opened while `nome` has the focus, in the middle of the view."""
    p.scrivi("Edit1", "abc")
    p.js("const e = document.getElementById(arguments[0]); e.focus({preventScroll: true});"
         "e.scrollIntoView({block: 'center', inline: 'center'});"
         "BilurnaModulo._bilurna_clic(1); BilurnaModulo._bilurna_clic(1)", nome)
    assert p.rapporto_aperto()
    assert p.attivo() == "RapportoOk"


# (device at first, device after, the control with the focus, steps of the larger view)
@pytest.mark.parametrize("prima, dopo, nome, passi", [
    ("telefono", "telefono-orizzontale", "Button1", 0),
    ("telefono-orizzontale", "telefono", "Edit9", 0),
    ("telefono", "tablet", "Button4", 0), ("tablet", "telefono", "Edit1", 0),
    ("telefono-orizzontale", "telefono", "Button3", 4),
    ("tablet", "telefono-orizzontale", "Edit8", 4)])
def test_rapporto_dopo_la_rotazione(pagina, prima, dopo, nome, passi):
    """A device turned, or a tablet's window changed, while a report is open: the report whole
    in the middle of the new view; closed, the focus goes back to its control, in the view."""
    with pagina(dispositivo=prima) as p:
        for _ in range(passi):
            premi(p, "=", "ctrl")
        apri_rapporto_da(p, nome)
        assert rapporto_al_centro(p)[0]
        larghezza = DISPOSITIVI[dopo][0]
        p.emula(dopo)
        try:
            # A phone shows a magnified narrow column wider than itself zoomed out.
            p.attendi(lambda d: p.js("return Math.round(visualViewport.width"
                                     " * visualViewport.scale)") == larghezza
                      and rapporto_al_centro(p)[0])
        except TimeoutException:
            raise AssertionError(("not in the middle", p.js(LUOGO_DEL_RAPPORTO))) from None
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == nome
        assert in_vista(p, nome), nome


@pytest.mark.ogni_motore
def test_rapporto_nella_vista_ingrandita(pagina):
    """A report open over a magnified view: wherever the view is scrolled, and when the view is
    magnified or brought back while it is open, the report lies whole in the middle of what is
    seen, at the captions' scale (12 px at a scale of 1, shrunk only where it would not fit:
    it does at 200 % and 250 %); closed, the focus goes back to its control, in the view."""
    with pagina() as p:
        for passi, nome in ((0, "Button1"), (4, "Edit9"), (8, "Button4")):
            premi(p, "0", "ctrl")
            for _ in range(passi):
                premi(p, "=", "ctrl")
            apri_rapporto_da(p, nome)
            massimo = p.js("const s = document.scrollingElement; return"
                           " [s.scrollWidth - s.clientWidth, s.scrollHeight - s.clientHeight]")
            for fx, fy in ((0, 0), (0.5, 0.5), (1, 1), (1, 0), (0.2, 0.8)):
                p.js("scrollTo(arguments[0], arguments[1])", fx * massimo[0], fy * massimo[1])
                # Placed again when the view has scrolled or the report's own size changed
                # (both heard after the fact).
                try:
                    p.attendi(lambda d: rapporto_al_centro(p)[0])
                except TimeoutException:
                    raise AssertionError((passi, fx, fy, p.js(LUOGO_DEL_RAPPORTO))) from None
                carattere = rapporto_al_centro(p)[1]
                scala = max(1, p.js(GEOMETRIA)["s"])
                # At 400 % it would not fit whole: shrunk, but no more than it must.
                assert carattere <= 12 * scala + 0.01 and (passi > 4 or
                                                           abs(carattere - 12 * scala) < 0.01), \
                    (passi, carattere, scala)
            # Magnified, and back, while it is open.
            for tasto in ("=", "-", "0"):
                premi(p, tasto, "ctrl")
                scala = max(1, p.js(GEOMETRIA)["s"])
                p.attendi(lambda d: rapporto_al_centro(p)[0])
                carattere = rapporto_al_centro(p)[1]
                assert carattere <= 12 * scala + 0.01 and (scala > 2.51 or
                                                           abs(carattere - 12 * scala) < 0.01), \
                    (passi, tasto, carattere, scala)
            p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
            p.attendi(lambda d: not p.rapporto_aperto())
            assert p.attivo() == nome
            assert in_vista(p, nome), (passi, nome)
            p.scrivi("Edit1", "300")


def test_rapporto_col_pizzico(pagina):
    """A phone pinch-zoomed while a report is open, then panned by the wheel within the zoom:
    at each zoom and wherever the visual viewport goes, the report is whole in its middle."""
    with pagina(dispositivo="telefono") as p:
        apri_rapporto_da(p, "Button1")
        for zoom in (1.5, 2.5, 4):
            p.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": zoom})
            try:
                p.attendi(lambda d: p.js("return visualViewport.scale") == zoom
                          and rapporto_al_centro(p)[0])
                for dx, dy in ((0, 150), (60, 0), (0, -80)):
                    prima = p.js("return [visualViewport.pageLeft, visualViewport.pageTop]")
                    mouse(p, "mouseWheel", 100, 100, deltaX=dx, deltaY=dy)
                    p.attendi(lambda d: p.js("return [visualViewport.pageLeft,"
                                             " visualViewport.pageTop]") != prima
                              and rapporto_al_centro(p)[0])
            except TimeoutException:
                raise AssertionError((zoom, p.js(LUOGO_DEL_RAPPORTO))) from None
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"
