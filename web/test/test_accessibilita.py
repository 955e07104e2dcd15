"""For every student: the larger view, text spacing, forced colours, the focus ring, the tab
order, the document's order, what a screen reader is given, and the audits (axe-core,
Lighthouse)."""

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import (ADATTAMENTO, GEOMETRIA, SPAZIATURA, VISTA,
                             controlla_disposizione, controlla_testi, in_vista, rettangolo)
from banco.immagini import colore_css, colore_esadecimale, contrasto, schermo
from banco.lighthouse import lighthouse
from banco.pagina import ctrl, mouse


def test_ingrandimento(pagina):
    """Ctrl with + (or =) and −, and Ctrl with the wheel, magnify the window in steps up to
    400 %, captions and scene's bitmap with it; the view pans by dragging its background and
    follows the focus; a resize keeps the magnification; Ctrl and 0 bring the fitted view back;
    at 320 CSS px the narrow arrangement stays."""
    with pagina() as p:
        adattata = p.js(VISTA)
        assert adattata["pagina"] == adattata["vista"], adattata

        def ingrandita(volte, fattore):
            v = p.js(VISTA)
            assert abs(v["larghezza"] - fattore * adattata["larghezza"]) < 0.5, (volte, v)
            for nome, px in adattata["caratteri"].items():
                assert v["caratteri"][nome] >= fattore * px - 0.01, (nome, v["caratteri"][nome])
            # The scene's bitmap follows, up to the module's cap of twice the device's pixels.
            assert v["bitmap"] == min(fattore, 2) * adattata["bitmap"], v
            return v

        ctrl(p, "=", "Equal", volte=4)  # 125, 150, 175 and 200 %
        v = ingrandita(4, 2)
        assert v["pagina"][0] > v["vista"][0] and v["pagina"][1] > v["vista"][1], v
        ctrl(p, "+", "Equal", maiuscolo=True)
        ingrandita(5, 2.5)
        ctrl(p, "-", "Minus")
        ingrandita(4, 2)
        mouse(p, "mouseWheel", 200, 200, deltaX=0, deltaY=-100, modifiers=2)
        p.attendi(lambda d: abs(p.js(VISTA)["larghezza"] - 2.5 * adattata["larghezza"]) < 0.5)
        mouse(p, "mouseWheel", 200, 200, deltaX=0, deltaY=100, modifiers=2)
        p.attendi(lambda d: abs(p.js(VISTA)["larghezza"] - 2 * adattata["larghezza"]) < 0.5)
        ctrl(p, "=", "Equal", volte=8)
        ingrandita(8, 4)
        # Dragging the scene, the page's background, pans the view.
        p.js("scrollTo(0, 0)")
        mouse(p, "mousePressed", 300, 300, button="left", buttons=1, clickCount=1)
        mouse(p, "mouseMoved", 250, 270, button="left", buttons=1)
        mouse(p, "mouseMoved", 200, 250, button="left", buttons=1)
        mouse(p, "mouseReleased", 200, 250, button="left", buttons=0, clickCount=1)
        assert p.js("return [scrollX, scrollY]") == [100, 50]
        assert p.attivo() == "Edit1"  # a grab takes no focus
        # Tab brings each control into the view.
        p.js("document.getElementById('Edit1').focus()")
        for _ in range(12):
            p.driver.switch_to.active_element.send_keys(Keys.TAB)
            nome = p.attivo()
            assert in_vista(p, nome), nome
        # A larger screen: the magnification stays over the new fitted size.
        prima = p.js(VISTA)["larghezza"]
        p.emula("schermo")
        p.attendi(lambda d: p.js(VISTA)["larghezza"] != prima)
        grande = p.js(VISTA)
        ctrl(p, "0", "Digit0")
        tornata = p.js(VISTA)
        assert abs(grande["larghezza"] - 4 * tornata["larghezza"]) < 0.5, (grande, tornata)
        assert tornata["pagina"] == tornata["vista"], tornata  # nothing to scroll
        # 320 CSS px (a 1280-px screen at 400 %): the narrow arrangement.
        p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 320, "height": 640, "deviceScaleFactor": 1, "mobile": False})
        p.attendi(lambda d: p.js(VISTA)["stretta"])
        controlla_disposizione(p, 9, True)


def test_spaziatura_del_testo(pagina):
    """With the spacing of WCAG 1.4.12 no caption, field, button or figure overlaps another or
    is cut, whole window or narrow: the captions' size is measured with the spacing."""
    with pagina(prima=SPAZIATURA) as p:
        assert p.js("return getComputedStyle(document.getElementById('Label1')).letterSpacing") \
            != "normal"
        p.js("document.getElementById('Button4').click()")
        for dispositivo, stretta in (("finestra", True), ("lavagna", False), ("telefono", True)):
            p.emula(dispositivo)
            p.attendi(lambda d: p.js(GEOMETRIA)["stretta"] == stretta)
            controlla_disposizione(p, 9, stretta)
            controlla_testi(p)


def controlla_pareti(p):
    """Each of the box's four walls a line that stands out from the scene's inside (3:1)."""
    interno = colore_esadecimale(p.progetto()["colori"]["clInactiveBorder"])
    r = rettangolo(p, "Image3")
    mx, my = (r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2
    for nome, (x, y) in {"left": (r["left"], my), "top": (mx, r["top"]),
                         "right": (r["right"] - 1, my), "bottom": (mx, r["bottom"] - 1)}.items():
        righe, _ = schermo(p, x, y, 1, 1)
        assert contrasto(righe[0][0], interno) >= 3, (nome, righe[0][0], interno)


def controlla_anello(p, nome, s):
    """The focused control's ring: at least 2 CSS px times the scale, solid, and 3:1 against
    the control's inside and the window around it, as the screen shows them."""
    larghezza, stile = p.js("const c = getComputedStyle(document.getElementById(arguments[0]));"
                            "return [parseFloat(c.outlineWidth), c.outlineStyle]", nome)
    # Chromium draws a line's width in whole CSS pixels, rounded down.
    assert stile == "solid" and larghezza >= int(2 * s), (nome, larghezza, stile, s)
    r = rettangolo(p, nome)
    righe, d = schermo(p, r["left"] - 2, r["top"], larghezza + 6, r["bottom"] - r["top"])
    mezzo = righe[len(righe) // 2]
    # Outside the box; in the ring, at the middle of the left side; inside it, by the corner,
    # where no caption reaches.
    fuori, anello = mezzo[0], mezzo[int((2 + larghezza / 2) * d)]
    dentro = righe[int((larghezza + 1.5) * d)][int((2 + larghezza + 1.5) * d)]
    assert contrasto(anello, fuori) >= 3 and contrasto(anello, dentro) >= 3, \
        (nome, fuori, anello, dentro)


@pytest.mark.parametrize("dispositivo, densita", [("finestra", 1), ("lavagna", 2),
                                                  ("telefono", 3)])
def test_anello_del_fuoco(pagina, dispositivo, densita):
    """The focus ring on every field and button, at a scale of 1 and on a 4K whiteboard (ratio
    2), and in the narrow arrangement: it grows with the window and stands out."""
    with pagina(dispositivo=dispositivo, densita=densita) as p:
        s = p.js(GEOMETRIA)["s"]
        p.js("document.getElementById('Edit1').focus()")
        for _ in range(13):
            nome = p.attivo()
            if dispositivo == "telefono":  # scrolled: the ring's size, not its pixels
                larghezza = p.js("return parseFloat(getComputedStyle("
                                 "document.activeElement).outlineWidth)")
                assert larghezza >= int(2 * s), (nome, larghezza)
            else:
                controlla_anello(p, nome, s)
            p.driver.switch_to.active_element.send_keys(Keys.TAB)


@pytest.mark.parametrize("schema", ["light", "dark"])
def test_colori_forzati(pagina, schema):
    """Forced colours, light and dark: the box's walls, the discs, the focus and the report
    are seen."""
    with pagina() as p:
        p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "forced-colors", "value": "active"},
            {"name": "prefers-color-scheme", "value": schema}]})
        assert p.js("return matchMedia('(forced-colors: active)').matches")
        controlla_pareti(p)
        # The discs keep the colours the scene draws them in.
        assert {"0,128,0,255", "0,0,255,255"} <= p.colori_della_scena()
        p.js("document.getElementById('Edit2').focus()")
        controlla_anello(p, "Edit2", 1)
        # The report: its frame against the page, its text against its background.
        p.scrivi_e_riavvia("Edit1", "abc")
        assert p.rapporto_aperto()
        r = rettangolo(p, "Rapporto")
        righe, _ = schermo(p, r["left"] - 2, (r["top"] + r["bottom"]) / 2, 4, 1)
        assert max(contrasto(righe[0][0], c) for c in righe[0][1:]) >= 3, righe
        testo, fondo = p.js("const c = getComputedStyle(document.getElementById("
                            "'RapportoTesto')); const d = getComputedStyle("
                            "document.getElementById('Rapporto'));"
                            "return [c.color, d.backgroundColor]")
        assert contrasto(colore_css(testo), colore_css(fondo)) >= 4.5, (testo, fondo)
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())


@pytest.mark.parametrize("dispositivo", ["finestra", "telefono"])
def test_ordine_di_tabulazione(pagina, dispositivo):
    """Tab from the first field visits the controls in the designed order, in the whole window
    and in the narrow arrangement."""
    with pagina(dispositivo=dispositivo) as p:
        atteso = [c["nome"] for c in sorted(
            (c for c in p.progetto()["controlli"] if c["tabOrder"] >= 0),
            key=lambda c: c["tabOrder"])]
        visti = [p.attivo()]
        for _ in range(len(atteso) - 1):
            p.driver.switch_to.active_element.send_keys(Keys.TAB)
            visti.append(p.attivo())
        assert visti == atteso, visti



@pytest.mark.ogni_motore
def test_ordine_del_documento(pagina):
    """The document's order, which a screen reader reads: the fields and buttons in the designed
    tab order with no tabindex; each label just before the field it names (with only the
    field's other labels between); every other label just before the control that follows it
    in the table, so the panel's labels in the table's order. Narrow, the panel's labels stand
    two to a row, each row one column of the designed panel, left to right as the column reads
    down, the columns from left to right row under row."""
    with pagina() as p:
        controlli = p.progetto()["controlli"]
        ordine = p.js("return [...document.querySelectorAll('#Form1 [id]')].map((e) => e.id)")
        posto = {nome: i for i, nome in enumerate(ordine)}
        turni = [c["nome"] for c in sorted((c for c in controlli if c["tabOrder"] >= 0),
                                           key=lambda c: c["tabOrder"])]
        assert [n for n in ordine if n in turni] == turni, ordine
        assert p.js("return document.querySelectorAll('#Form1 [tabindex]').length") == 0
        for i, c in enumerate(controlli):
            if c["tipo"] != "etichetta":
                continue
            if c.get("campo"):
                tra = ordine[posto[c["nome"]] + 1:posto[c["campo"]]]
                stesse = {d["nome"] for d in controlli if d.get("campo") == c["campo"]}
                assert posto[c["nome"]] < posto[c["campo"]] and set(tra) <= stesse, \
                    (c["nome"], c["campo"], ordine)
            elif i + 1 < len(controlli):
                seguente = controlli[i + 1]["nome"]
                assert posto[seguente] == posto[c["nome"]] + 1, (c["nome"], seguente, ordine)
        # Narrow, with the panel.
        p.vista(600, 900)
        p.mostra_pannello(True)
        assert p.js(ADATTAMENTO)["stretta"]
        pannello = [c for c in controlli if not c["nelGruppo"]]
        colonne = sorted({c["left"] for c in pannello})
        luoghi = {c["nome"]: p.js("const r = document.getElementById(arguments[0])"
                                  ".getBoundingClientRect(); return [r.left, r.top]", c["nome"])
                  for c in pannello}
        cime = []
        for sinistra in colonne:
            riga = sorted((c for c in pannello if c["left"] == sinistra), key=lambda c: c["top"])
            xy = [luoghi[c["nome"]] for c in riga]
            assert all(abs(y - xy[0][1]) < 0.5 for _, y in xy), (sinistra, riga, xy)
            assert all(a[0] < b[0] for a, b in zip(xy, xy[1:])), (sinistra, riga, xy)
            cime.append(xy[0][1])
        assert all(a < b for a, b in zip(cime, cime[1:])), cime

def test_accessibile(pagina):
    with pagina() as p:
        assert p.js("return document.getElementById('Image3').getAttribute('role')") == "img"
        assert p.js("return document.getElementById('Image3').getAttribute('aria-label')")
        for campo in ("Edit1", "Edit4", "Edit9"):
            etichette = p.js("return [...document.getElementById(arguments[0]).labels]"
                             ".map(e => e.id)", campo)
            assert etichette, campo
        # What a screen reader is given: Chromium's accessibility tree.
        p.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodi = p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        visti = {(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
                 for n in nodi if not n.get("ignored")}
        progetto = p.progetto()
        for c in progetto["controlli"]:
            if c.get("nomeAccessibile"):
                assert ("textbox", c["nomeAccessibile"]) in visti, c
            if c["tipo"] == "pulsante":
                assert ("button", c["testo"]) in visti, c
        assert ("image", progetto["testoScena"]) in visti
        # The panel's figures lie outside the client area: not read.
        nomi = {nome for _, nome in visti}
        assert not any(str(nome).startswith(("Op. Massa", "Ek")) for nome in nomi), nomi


def axe(p):
    p.js((p.banco.npm / "axe-core" / "axe.min.js").read_text())
    return p.driver.execute_async_script(
        "axe.run(document).then((r) => arguments[0](r.violations.map((v) => "
        "[v.id, v.nodes.map((n) => n.target.join(' '))])))")


def test_verifica_axe(pagina, banco, servito):
    """axe-core finds nothing in each state: the window, with the panel, a report open, and
    the narrow arrangement with and without the panel; no positive tabindex."""
    assert banco.npm is not None, "no --npm folder given: the audit was not made"
    server = servito()  # served: from disk, axe's reading of the style sheet is refused
    with pagina(indirizzo=server.indirizzo) as p:
        assert p.js("return [...document.querySelectorAll('[tabindex]')]"
                    ".every((e) => e.tabIndex <= 0)")
        assert axe(p) == [], "window"
        p.el("Button4").click()
        assert axe(p) == [], "panel"
        p.scrivi_e_riavvia("Edit1", "abc")
        assert p.rapporto_aperto()
        assert axe(p) == [], "report"
        p.el("RapportoOk").click()
        p.emula("telefono")
        p.attendi(lambda d: p.js(GEOMETRIA)["stretta"])
        assert axe(p) == [], "narrow, panel"
        p.js("document.getElementById('Button4').click()")
        assert axe(p) == [], "narrow"


@pytest.mark.limite(330)  # Lighthouse's Chromium's start and its run
def test_verifica_lighthouse(banco, servito):
    """Lighthouse's accessibility score is 100 (as a phone sees the page: the narrow
    arrangement; axe checks the other states)."""
    assert banco.npm is not None, "no --npm folder given: the audit was not made"
    server = servito()
    risultato = lighthouse(banco.npm, server.indirizzo, "--only-categories=accessibility",
                           "--throttling-method=provided", "--form-factor=mobile")
    voto = risultato["categories"]["accessibility"]["score"]
    mancati = [a for a, v in risultato["audits"].items()
               if v.get("score") is not None and v["score"] < 1
               and v.get("scoreDisplayMode") == "binary"]
    assert voto == 1, (voto, mancati)
