"""The reports: a bad value's, a NUL in a field, a fault at every frame, keys held and Escape on
a report, and a browser without <dialog>."""

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import rettangolo
from banco.pagina import NON_VALIDO, tasto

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
