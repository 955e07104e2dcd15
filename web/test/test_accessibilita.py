"""For every student: the larger view, text spacing, forced colours, the focus ring, the tab
order, the document's order, what a screen reader is given, and the audits (axe-core,
Lighthouse)."""

import math

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import (ADATTAMENTO, GEOMETRIA, SPAZIATURA, VISTA, controlla_disposizione,
                             controlla_testi, in_vista, rettangolo, sovrapposti)
from banco.immagini import colore_css, colore_esadecimale, contrasto, schermo
from banco.lighthouse import lighthouse
from banco.pagina import ctrl, mouse, premi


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
    field's other labels between); every other label of the group box just before the control
    that follows it in the table; the panel's figures in their reading order. Narrow, the panel's labels stand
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
            elif c["nelGruppo"] and i + 1 < len(controlli) and controlli[i + 1]["nelGruppo"]:
                seguente = controlli[i + 1]["nome"]
                assert posto[seguente] == posto[c["nome"]] + 1, (c["nome"], seguente, ordine)
        # The panel's figures in their reading order, each speed before its direction.
        figure = {c["nome"] for c in controlli if not c["nelGruppo"]}
        assert [n for n in ordine if n in figure] == p.progetto()["pannello"]["ordine"], ordine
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


# The larger view, the focus ring and forced colours across their range.

# Each step of the larger view over the fitted size.
PASSI = [1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4]


def ruota(p, x, y, dy, modo=0, ctrl=True):
    """The wheel turned at (x, y) of the view, to the element there, by dy (pixels, or lines
    with modo 1). Whether the page took it from the browser."""
    return p.js("""const [x, y, deltaY, deltaMode, ctrlKey] = arguments;
        const e = new WheelEvent('wheel', {deltaY, deltaMode, ctrlKey, clientX: x, clientY: y,
                                           bubbles: true, cancelable: true});
        return !(document.elementFromPoint(x, y) || document.body).dispatchEvent(e);""",
                x, y, dy, modo, ctrl)


@pytest.mark.ogni_motore
def test_ingrandimento_tasti_e_passi(pagina):
    """Ctrl or Cmd with =, + (the keypad's too) and − walk every step from 100 % up to 400 %
    and back, never beyond either end; Ctrl or Cmd with 0 fits again; other keys and other
    modifiers are left to the browser. The wheel with Ctrl only: a notch a step, a touchpad's
    small turns adding up to one, lines as notches."""
    with pagina() as p:
        adattata = p.js(VISTA)
        passo = 0

        def dopo(descrizione, preso, atteso, fatto):
            v = p.js(VISTA)
            fattore = v["larghezza"] / adattata["larghezza"]
            assert abs(fattore - PASSI[atteso]) < 0.002 and preso == fatto, \
                (descrizione, fattore, PASSI[atteso], preso)
            for nome, px in adattata["caratteri"].items():
                assert v["caratteri"][nome] >= PASSI[atteso] * px - 0.01, (descrizione, nome)
            return atteso

        # (key, modifiers, the step after it, whether the browser is kept from it)
        casi = [("-", ("ctrl",), 0, True),  # the floor
                ("-", ("meta",), 0, True),
                ("=", ("ctrl",), 1, True), ("+", ("ctrl", "shift"), 2, True),
                ("=", ("meta",), 3, True), ("+", ("meta", "shift"), 4, True),
                ("+tn", ("ctrl",), 5, True), ("+tn", ("meta",), 6, True),
                ("=", ("ctrl",), 7, True), ("=", ("ctrl",), 8, True),
                ("=", ("ctrl",), 8, True), ("+", ("meta", "shift"), 8, True),  # the ceiling
                ("-", ("ctrl",), 7, True), ("-", ("meta",), 6, True), ("-tn", ("ctrl",), 5, True),
                ("-tn", ("meta",), 4, True), ("-", ("ctrl",), 3, True), ("-", ("ctrl",), 2, True),
                ("-", ("meta",), 1, True), ("-", ("ctrl",), 0, True), ("-", ("ctrl",), 0, True),
                ("=", ("ctrl",), 1, True), ("=", ("ctrl",), 2, True), ("0", ("ctrl",), 0, True),
                ("=", ("meta",), 1, True), ("0", ("meta",), 0, True), ("0", ("ctrl",), 0, True),
                # Not the larger view's: typed, or the browser's and the layout's (AltGr).
                ("=", (), 0, False), ("+", ("shift",), 0, False), ("-", (), 0, False),
                ("0", (), 0, False), ("=", ("ctrl", "alt"), 0, False),
                ("-", ("ctrl", "alt"), 0, False), ("a", ("ctrl",), 0, False)]
        for tasto, modificatori, atteso, fatto in casi:
            passo = dopo((tasto, modificatori, "from", passo), premi(p, tasto, *modificatori),
                         atteso, fatto)
        p.js("document.activeElement.blur()")
        ctrl_senza = premi(p, "=", "ctrl")  # with no control focused, the same
        passo = dopo(("=", "ctrl", "no focus"), ctrl_senza, 1, True)
        premi(p, "0", "ctrl")
        # (turns of the wheel: delta, mode, Ctrl; the step after them, taken)
        x, y = 365, 270
        giri = [([(-100, 0, True)], 1, True), ([(100, 0, True)], 0, True),
                ([(100, 0, True)], 0, True),  # the floor
                ([(-3, 1, True)], 1, True), ([(3, 1, True)], 0, True),  # lines
                ([(-10, 0, True)] * 3, 0, True), ([(-10, 0, True)], 1, True),  # a touchpad's
                ([(25, 0, True), (25, 0, True)], 0, True),
                ([(-100, 0, False)], 0, False), ([(-3, 1, False)], 0, False)]  # a scroll
        for giro, atteso, fatto in giri:
            presi = {ruota(p, x, y, dy, modo, c) for dy, modo, c in giro}
            passo = dopo((giro, "from", passo), presi == {True}, atteso, fatto)
        for _ in range(10):
            ruota(p, x, y, -40)
        dopo("wheel to the ceiling", True, 8, True)


def punto_della_finestra(p, x, y):
    """Where the view's point (x, y) lies in the window, as fractions of its width and height."""
    r = rettangolo(p, "Form1")
    return ((x - r["left"]) / r["width"], (y - r["top"]) / r["height"], r["width"],
            r["height"])


@pytest.mark.ogni_motore
def test_ingrandimento_tiene_il_punto(pagina):
    """Each step keeps the window's point under the pointer (the wheel), or in the middle of the
    view (the keys), where it was on the screen, from anywhere in the window, up to 400 % and
    down again wherever the page can still scroll there."""
    with pagina() as p:
        for fx, fy in ((0.5, 0.5), (0.15, 0.2), (0.9, 0.85), (0.3, 0.75), (0.8, 0.25)):
            p.js("document.activeElement.blur()")
            premi(p, "0", "ctrl")
            r = rettangolo(p, "Form1")
            x, y = r["left"] + fx * r["width"], r["top"] + fy * r["height"]
            for giu in (False, True):
                for passo in range(8):
                    prima = punto_della_finestra(p, x, y)
                    ruota(p, x, y, 100 if giu else -100)
                    dopo = punto_della_finestra(p, x, y)
                    scorri, massimo = p.js(
                        "const s = document.scrollingElement;"
                        "return [[scrollX, scrollY], [s.scrollWidth - s.clientWidth,"
                        " s.scrollHeight - s.clientHeight]]")
                    for asse in (0, 1):
                        # Going down, the page cannot scroll beyond its ends to keep it.
                        ai_bordi = giu and scorri[asse] in (0, massimo[asse])
                        spostato = abs(dopo[asse] - prima[asse]) * dopo[2 + asse]
                        assert ai_bordi or spostato < 1, ((fx, fy), giu, passo, asse, prima,
                                                          dopo, scorri, massimo)
        # The keys keep the point in the middle of the view.
        premi(p, "0", "ctrl")
        for passo in range(8):
            # The view's middle, without the scroll bars it may have now.
            centro = p.js("return [document.documentElement.clientWidth / 2,"
                          "document.documentElement.clientHeight / 2]")
            prima = punto_della_finestra(p, *centro)
            premi(p, "=", "ctrl")
            dopo = punto_della_finestra(p, *centro)
            for asse in (0, 1):
                assert abs(dopo[asse] - prima[asse]) * dopo[2 + asse] < 1, \
                    ("keys", passo, asse, prima, dopo)


def trascina(p, x, y, dx, dy, tipo="mouse", pulsante=0):
    """A press of a pointer of that type at (x, y) of the view, a move by (dx, dy) in two steps,
    the release, and one more move back: each event to the element under it. Whether the press
    was taken from the browser, how far the page scrolled while it was held, and how far after
    the release."""
    return p.js("""const [x, y, dx, dy, pointerType, button] = arguments;
        const pointerId = pointerType === 'mouse' ? 1 : 7;
        const premuto = 1 << [0, 2, 1][button];
        const invia = (nome, px, py, buttons) => {
            const bersaglio = document.elementFromPoint(px, py) || document.documentElement;
            return bersaglio.dispatchEvent(new PointerEvent(nome, {
                pointerId, pointerType, isPrimary: true, button: nome === 'pointermove' ? -1
                    : button, buttons, clientX: px, clientY: py, bubbles: true,
                cancelable: true, composed: true}));
        };
        const inizio = [scrollX, scrollY];
        const preso = !invia('pointerdown', x, y, premuto);
        invia('pointermove', x + dx / 2, y + dy / 2, premuto);
        invia('pointermove', x + dx, y + dy, premuto);
        const tenuto = [scrollX - inizio[0], scrollY - inizio[1]];
        invia('pointerup', x + dx, y + dy, 0);
        const lasciato = [scrollX, scrollY];
        invia('pointermove', x, y, 0);
        return [preso, tenuto, [scrollX - lasciato[0], scrollY - lasciato[1]]];""",
                x, y, dx, dy, tipo, pulsante)


# A point of the view where the element of that id is the one hit, as near the middle of its
# box as there is one.
PUNTO_SU = """
    const id = arguments[0];
    const e = document.getElementById(id);
    const r = e.getBoundingClientRect();
    const v = [document.documentElement.clientWidth, document.documentElement.clientHeight];
    const x0 = Math.max(r.left, 0), x1 = Math.min(r.right, v[0]);
    const y0 = Math.max(r.top, 0), y1 = Math.min(r.bottom, v[1]);
    let migliore = null;
    for (let i = 1; i < 40; ++i) {
        for (let j = 1; j < 40; ++j) {
            const x = x0 + ((x1 - x0) * i) / 40, y = y0 + ((y1 - y0) * j) / 40;
            const t = document.elementFromPoint(x, y);
            if (t && (t === e || (id === 'pagina' && (t === document.body
                    || t === document.documentElement || t.id === 'contenitore')))) {
                const d = Math.abs(i - 20) + Math.abs(j - 20);
                if (migliore === null || d < migliore[2]) migliore = [x, y, d];
            }
        }
    }
    return migliore && migliore.slice(0, 2);"""


@pytest.mark.ogni_motore
def test_trascinare_lo_sfondo(pagina):
    """A magnified view pans by dragging its background with a mouse or a pen, with the first
    button: the scene, the window's and the group box's ground, the page around the window.
    Not a label (its text is selected), a field or a button, nor another button, nor a touch
    (the browser pans by itself); the release ends it. A view with nothing to scroll takes no
    press."""
    with pagina() as p:
        # With the panel shown: the window's ground lies between its labels.
        p.js("document.getElementById('Button4').click(); document.activeElement.blur()")
        sfondi = ["Image3", "Form1", "DatiIniziali", "pagina"]
        controlli = ["Label1", "Edit1", "Button1", "Label6"]
        # Where each lies in the window, found in the fitted view, which shows it all.
        luoghi = {}
        for nome in sfondi[:3] + controlli:
            punto = p.js(PUNTO_SU, nome)
            assert punto, nome
            luoghi[nome] = punto_della_finestra(p, *punto)[:2]
        for _ in range(8):
            premi(p, "=", "ctrl")
        casi = [(nome, "mouse", 0, True) for nome in sfondi] + \
            [(nome, "pen", 0, True) for nome in sfondi] + \
            [(nome, "mouse", 0, False) for nome in controlli] + \
            [(nome, "pen", 0, False) for nome in controlli] + \
            [(nome, "touch", 0, False) for nome in sfondi] + \
            [(nome, "mouse", b, False) for nome in ("Image3", "Form1") for b in (1, 2)]
        for nome, tipo, pulsante, pan in casi:
            # That place brought to the middle of the view, with room to pan every way; the
            # page's ground at the top left.
            if nome == "pagina":
                p.js("scrollTo(0, 0)")
                punto = [4, 4]
            else:
                punto = p.js("""const [fx, fy] = arguments;
                    const r = document.getElementById('Form1').getBoundingClientRect();
                    const v = document.documentElement;
                    scrollBy(r.left + fx * r.width - v.clientWidth / 2,
                             r.top + fy * r.height - v.clientHeight / 2);
                    const q = document.getElementById('Form1').getBoundingClientRect();
                    return [q.left + fx * q.width, q.top + fy * q.height];""", *luoghi[nome])
            bersaglio = p.js("const t = document.elementFromPoint(arguments[0], arguments[1]);"
                             "return t && t.id", *punto)
            assert bersaglio == ("contenitore" if nome == "pagina" else nome), (nome, bersaglio)
            # Dragged the way the page has room to scroll.
            prima, massimo = p.js("const s = document.scrollingElement;"
                                  "return [[scrollX, scrollY], [s.scrollWidth - s.clientWidth,"
                                  " s.scrollHeight - s.clientHeight]]")
            verso = [-1 if prima[k] + 30 <= massimo[k] else 1 for k in (0, 1)]
            preso, tenuto, lasciato = trascina(p, punto[0], punto[1], 30 * verso[0],
                                               20 * verso[1], tipo, pulsante)
            atteso = [-30 * verso[0], -20 * verso[1]] if pan else [0, 0]
            assert (preso, tenuto, lasciato) == (pan, atteso, [0, 0]), \
                (nome, tipo, pulsante, prima, preso, tenuto, lasciato)
        # Fitted, nothing to pan: the press is the browser's.
        premi(p, "0", "ctrl")
        punto = p.js(PUNTO_SU, "Image3")
        assert trascina(p, punto[0], punto[1], -30, -20) == [False, [0, 0], [0, 0]]


# One test for both arrangements: Tab's sequence is the same in each, at every step.
@pytest.mark.lungo
def test_ingrandimento_segue_il_fuoco(pagina):
    """At every step of the larger view, whole or narrow, Tab brings each field and button into
    the view as far as it fits, from anywhere the view was, a control wider than the view too.
    (Firefox ESR now and then scrolls again after the page has, from where the view was before
    the Tab, and leaves a button out of sight: not run there.)"""
    nomi = None
    for dispositivo, passi in (("finestra", 8), ("telefono", 4)):
        with pagina(dispositivo=dispositivo) as p:
            for passo in range(1, passi + 1):
                premi(p, "=", "ctrl")
                for inizio in ("scrollTo(0, 0)", "scrollTo(1e5, 1e5)"):
                    p.js(inizio)
                    p.js("document.getElementById('Edit1').focus()")
                    visti = []
                    for _ in range(12):
                        p.driver.switch_to.active_element.send_keys(Keys.TAB)
                        nome = p.attivo()
                        visti.append(nome)
                        assert in_vista(p, nome), (dispositivo, PASSI[passo], inizio, nome, p.js(
                            "const r = document.activeElement.getBoundingClientRect();"
                            "const v = visualViewport; return [r.toJSON(), v.offsetLeft,"
                            " v.offsetTop, v.width, v.height]"))
                    assert nomi is None or visti == nomi, visti
                    nomi = visti


def raggiungibili(p):
    """The fields and buttons that cannot be scrolled into the view and hit there."""
    return [nome for nome in p.js(
        "return [...document.querySelectorAll('#Form1 input, #Form1 button')].map(e => e.id)")
        if not p.js("""const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'center', inline: 'center'});
            const r = e.getBoundingClientRect();
            const x = (Math.max(r.left, 0) + Math.min(r.right, innerWidth)) / 2;
            const y = (Math.max(r.top, 0) + Math.min(r.bottom, innerHeight)) / 2;
            return document.elementFromPoint(x, y) === e;""", nome)]


# The row with a minimum font size in the process of the other tests of that size (xdist's
# group), on its browser; the phone's device metrics are Chromium's.
@pytest.mark.parametrize("dispositivo, minimo", [
    pytest.param("finestra", 14,
                 marks=[pytest.mark.ogni_motore, pytest.mark.xdist_group("carattere 14")]),
    pytest.param("telefono", None)])
def test_stretta_ingrandita(pagina, dispositivo, minimo):
    """The narrow arrangement magnified: the scene, the group box, its captions and the panel
    grow together, by each step, one below the other as before; nothing overlaps and every
    field and button can still be reached, sideways too once the column is wider than the
    screen. Ctrl+0 gives the fitted column back."""
    with pagina(dispositivo=dispositivo, carattere_minimo=minimo) as p:
        p.js("document.getElementById('Button4').click()")
        p.js("document.getElementById('Edit1').focus()")
        adattata = p.js(GEOMETRIA)
        assert adattata["stretta"], adattata
        # The boxes of designed size (a label is as wide as the figure it shows now).
        misure = lambda g: {r[0]: (r[3] - r[1], r[4] - r[2])  # noqa: E731
                            for r in g["pezzi"] + g["nelGruppo"]
                            if not r[0].startswith("Label")}
        caratteri = lambda g: dict(g["caratteri"])  # noqa: E731
        passo = 0
        for verso, volte in (("=", 2), ("=", 2), ("=", 4), ("-", 3), ("0", 1)):
            for _ in range(volte):
                premi(p, verso, "ctrl")
            passo = 0 if verso == "0" else \
                max(0, min(8, passo + (volte if verso == "=" else -volte)))
            fattore = PASSI[passo]
            p.js("scrollTo(0, 0)")
            g = p.js(GEOMETRIA)
            assert g["stretta"], (fattore, g)
            for nome, lati in misure(adattata).items():
                assert all(abs(m - fattore * l) < 1 for m, l in
                           zip(misure(g)[nome], lati)), (fattore, nome, misure(g)[nome], lati)
            for nome, px in caratteri(adattata).items():
                assert abs(caratteri(g)[nome] - fattore * px) < 0.02, \
                    (fattore, nome, caratteri(g)[nome], px)
            assert not sovrapposti(g["pezzi"]), sovrapposti(g["pezzi"])
            assert not sovrapposti(g["nelGruppo"]), sovrapposti(g["nelGruppo"])
            pezzi = {r[0]: r for r in g["pezzi"]}
            assert pezzi["DatiIniziali"][2] >= pezzi["Image3"][4], (fattore, pezzi)
            assert pezzi["Label6"][2] >= pezzi["DatiIniziali"][4], (fattore, pezzi)
            # Sideways only once the column is wider than the screen, and then to its end with
            # the page's margin: the one it leaves above the column.
            destra = max(r[3] for r in g["pezzi"])
            assert (g["pagina"][0] > g["vista"][0]) == (destra > g["vista"][0]), \
                (fattore, g["pagina"], g["vista"], destra)
            margine = rettangolo(p, "Form1")["top"] - rettangolo(p, "contenitore")["top"]
            assert g["pagina"][0] >= destra + margine - 0.5 or \
                g["pagina"][0] <= g["vista"][0], (fattore, g["pagina"], destra, margine)
            assert not raggiungibili(p), (fattore, raggiungibili(p))


def schermo_qui(p, x, y, larghezza, altezza):
    """What the screen shows in a rectangle of the view (CSS px from the view's top left, the
    page scrolled anywhere), as `schermo` gives it."""
    pagina_x, pagina_y = p.js("return [visualViewport.pageLeft, visualViewport.pageTop]")
    return schermo(p, x + pagina_x, y + pagina_y, larghezza, altezza)


def anello_visto(p, nome, s):
    """The focused control's ring, brought into the view: solid, 2 CSS px times the scale and
    never under 2 (drawn in whole CSS px, rounded down), inside the control's box, and 3:1
    against the control's inside and what is around it, as the screen shows them."""
    larghezza, stile = p.js("const e = document.getElementById(arguments[0]);"
                            "e.scrollIntoView({block: 'center', inline: 'center'});"
                            "const c = getComputedStyle(e);"
                            "return [parseFloat(c.outlineWidth), c.outlineStyle]", nome)
    atteso = max(2, 2 * s)
    assert stile == "solid" and int(atteso) <= larghezza <= atteso + 0.01, \
        (nome, larghezza, stile, s)
    r = rettangolo(p, nome)
    # Across its top side, in the middle of what is seen of it (a control may be wider than
    # the view), from outside the box to inside it, above the caption.
    x = (max(r["left"], 0) + min(r["right"], p.js("return innerWidth"))) / 2
    righe, d = schermo_qui(p, x, r["top"] - 2, 1, larghezza + 4)
    fuori, anello = righe[0][0], righe[int((2 + larghezza / 2) * d)][0]
    dentro = righe[int((2 + larghezza + 1.5) * d)][0]
    assert contrasto(anello, fuori) >= 3 and contrasto(anello, dentro) >= 3, \
        (nome, s, fuori, anello, dentro)


# (the viewport: width, height, ratio, mobile, or a device; steps of the larger view; the
# minimum font size, its row in the process of that size's other tests)
@pytest.mark.parametrize("vista, passi, minimo", [
    pytest.param((700, 520, 1, False), 0, None, id="smaller"),
    pytest.param("finestra", 0, None, id="own size"),
    pytest.param("finestra", 4, None, id="200 %"),
    pytest.param("finestra", 8, None, id="400 %"),
    pytest.param("lavagna-x2", 0, None, id="whiteboard at 2"),
    pytest.param("telefono", 0, None, id="narrow"),
    pytest.param("finestra", 4, 14, id="narrow 200 %",
                 marks=pytest.mark.xdist_group("carattere 14"))])
def test_anello_in_ogni_disposizione(pagina, vista, passi, minimo):
    """The focus ring of every field and button at every scale the window takes: a viewport a
    little smaller than the window (under 1), the window's own, magnified to 200 % and 400 %,
    a whiteboard at ratio 2, the narrow arrangement on a phone and, magnified, at the window's
    own size with a minimum font size of 14 px."""
    with pagina(dispositivo=vista if isinstance(vista, str) else "finestra",
                carattere_minimo=minimo) as p:
        if not isinstance(vista, str):
            larghezza, altezza, densita, mobile = vista
            p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": larghezza, "height": altezza, "deviceScaleFactor": densita,
                "mobile": mobile})
            p.attendi(lambda d: p.js("return document.documentElement.clientWidth")
                      == larghezza and p.js(GEOMETRIA)["s"] < 1)
        p.js("document.getElementById('Edit1').focus()")
        for _ in range(passi):
            premi(p, "=", "ctrl")
        s = p.js(GEOMETRIA)["s"]
        for _ in range(13):
            anello_visto(p, p.attivo(), s)
            p.driver.switch_to.active_element.send_keys(Keys.TAB)


# The colours of every part of the window and of the report, as drawn: what is not a system
# colour of the theme (the scene's box keeps its own, as its bitmap does).
COLORI_NON_DI_SISTEMA = """
    const sistema = new Set();
    for (const nome of ['Canvas', 'CanvasText', 'ButtonFace', 'ButtonText', 'ButtonBorder',
                        'Field', 'FieldText', 'GrayText', 'Highlight', 'HighlightText',
                        'LinkText', 'VisitedText', 'ActiveText', 'Mark', 'MarkText',
                        'SelectedItem', 'SelectedItemText', 'AccentColor', 'AccentColorText']) {
        const d = document.createElement('div');
        d.style.cssText = 'forced-color-adjust: none; background-color: ' + nome;
        document.body.append(d);
        sistema.add(getComputedStyle(d).backgroundColor.replace(/, [\\d.]+\\)$/, ')')
            .replace('rgba', 'rgb'));
        d.remove();
    }
    const opaco = (c) => c.replace(/, [\\d.]+\\)$/, ')').replace('rgba', 'rgb');
    const trasparente = (c) => /, 0\\)$/.test(c) || c === 'transparent';
    const fuori = [];
    const parti = [...document.querySelectorAll('#Form1, #Form1 *, #Rapporto, #Rapporto *')]
        .filter((e) => e.id !== 'Image3' && e.getClientRects().length > 0);
    for (const e of parti) {
        const c = getComputedStyle(e);
        const colori = [['color', c.color], ['background-color', c.backgroundColor]];
        for (const lato of ['Top', 'Right', 'Bottom', 'Left']) {
            if (parseFloat(c[`border${lato}Width`]) > 0) {
                colori.push([`border-${lato}`, c[`border${lato}Color`]]);
            }
        }
        if (c.outlineStyle !== 'none') colori.push(['outline', c.outlineColor]);
        for (const [proprieta, colore] of colori) {
            if (!trasparente(colore) && !sistema.has(opaco(colore))) {
                fuori.push([e.id || e.tagName, proprieta, colore]);
            }
        }
        for (const proprieta of ['backgroundImage', 'boxShadow', 'textShadow']) {
            if (c[proprieta] !== 'none') fuori.push([e.id || e.tagName, proprieta, c[proprieta]]);
        }
    }
    return fuori;"""


def linea_vista(p, x, y, dx, dy, passi=6):
    """Whether a line crossed at (x, y) of the view, from (x - dx * passi / 2, …) to the other
    side, stands out (3:1) from the colour on the far side and from the near one."""
    punti = []
    for k in range(passi + 1):
        px, py = x + dx * (k - passi / 2), y + dy * (k - passi / 2)
        righe, _ = schermo_qui(p, px, py, 1, 1)
        punti.append(righe[0][0])
    vicino, lontano = punti[0], punti[-1]
    return max(min(contrasto(c, vicino), contrasto(c, lontano)) for c in punti), punti


# A point of the view where the element of that id is hit along a line: on a row (y fixed) or
# a column (x fixed), from the given start to the end.
PUNTO_LUNGO = """
    const [id, x0, y0, dx, dy, n] = arguments;
    for (let k = 0; k < n; ++k) {
        const x = x0 + dx * k, y = y0 + dy * k;
        const t = document.elementFromPoint(x, y);
        if (t && t.id === id) return [x, y];
    }
    return null;"""


@pytest.mark.parametrize("schema", ["light", "dark"])
@pytest.mark.parametrize("dispositivo", ["lavagna", "telefono"])
def test_colori_forzati_di_ogni_parte(pagina, dispositivo, schema):
    """Forced colours, light and dark, whole and narrow: every part of the window and of the
    report in the theme's system colours, no gradient or shadow left; the window's edge, the
    group box's frame and each field's and button's border a line that stands out from both
    sides."""
    with pagina(dispositivo=dispositivo) as p:
        p.js("document.getElementById('Button4').click()")
        p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "forced-colors", "value": "active"},
            {"name": "prefers-color-scheme", "value": schema}]})
        p.attendi(lambda d: p.js("return matchMedia('(forced-colors: active)').matches"))
        p.js("document.activeElement.blur(); scrollTo(0, 0)")
        assert not p.js(COLORI_NON_DI_SISTEMA), p.js(COLORI_NON_DI_SISTEMA)
        f = rettangolo(p, "Form1")
        g = rettangolo(p, "DatiIniziali")
        s = p.js(GEOMETRIA)["s"]
        linee = {}
        if dispositivo == "lavagna":
            # The window's edge: its bottom, below the panel, and its right side.
            sotto = p.js(PUNTO_LUNGO, "Form1", f["left"] + 2, f["bottom"] - 2, 3, 0,
                         int(f["width"] / 3))
            destra = p.js(PUNTO_LUNGO, "Form1", f["right"] - 0.5, f["top"] + 2, 0, 3,
                          int(f["height"] / 3))
            assert sotto and destra, (sotto, destra)
            linee["edge, bottom"] = (sotto[0], f["bottom"] + 1.5, 0, 1, 0)
            linee["edge, right"] = (f["right"] + 1.5, destra[1], 1, 0, 0)
        # The group box's frame, at its bottom; each field's and button's border.
        p.js("if (arguments[0] > innerHeight) scrollBy(0, arguments[0] - innerHeight / 2)",
             g["bottom"])
        g = rettangolo(p, "DatiIniziali")
        punto = p.js(PUNTO_LUNGO, "DatiIniziali", g["left"] + 3 * s, g["bottom"] - 4 * s, 2, 0,
                     int(g["width"] / 2))
        assert punto, "the group box's ground"
        linee["group box"] = (punto[0], g["bottom"] - max(1, s) / 2, 0, 1,
                              p.js("return scrollY"))
        for nome in ("Edit1", "Edit9", "Button1", "Button4"):
            r = p.js("const e = document.getElementById(arguments[0]);"
                     "e.scrollIntoView({block: 'center'});"
                     "return e.getBoundingClientRect().toJSON()", nome)
            linee[nome] = (r["left"] + 0.5, (r["top"] + r["bottom"]) / 2, 1, 0,
                           p.js("return scrollY"))
        # Pixel by pixel, from beyond the line on one side to the other.
        passi = 2 * (math.ceil(max(1, s)) + 2)
        for parte, (x, y, dx, dy, *dove) in linee.items():
            if dove:
                p.js("scrollTo(0, arguments[0])", dove[0])
            visto, punti = linea_vista(p, x, y, dx, dy, passi)
            assert visto >= 3, (parte, visto, punti)
        # The report too.
        p.scrivi("Edit1", "abc")
        p.js("BilurnaModulo._bilurna_clic(1); BilurnaModulo._bilurna_clic(1)")
        assert p.rapporto_aperto()
        assert not p.js(COLORI_NON_DI_SISTEMA), p.js(COLORI_NON_DI_SISTEMA)
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
