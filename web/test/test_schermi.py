"""Screens and fitting: the fit's scale across viewports, the readable threshold of the narrow
arrangement, device-pixel ratios, emulated devices, the browser's minimum font size, rotations
and resizes while running, the report on a zoomed phone, printing."""

import base64
import re

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import (ADATTAMENTO, GEOMETRIA, controlla_disposizione, in_vista,
                             rettangolo)
from banco.pagina import NON_VALIDO

# Viewport, panel shown, the scale by hand. One process (xdist's group) on one browser.
@pytest.mark.ogni_motore
@pytest.mark.xdist_group("adattamento")
@pytest.mark.parametrize("larghezza, altezza, pannello, atteso", [
    (730, 500, False, 1),  # the window's own size
    (746, 516, False, 1),  # 16 px larger: still 1
    (745, 530, False, 1),  # wider by less than the margins: 1, not 729/730
    (747, 520, False, 731 / 730),  # just past the margins: grows
    (729, 600, False, 713 / 730),  # narrower than the window: shrinks, with its margins
    (800, 1200, False, 784 / 730),  # tall: the width decides
    (1920, 1080, False, 1064 / 500),  # a whiteboard: 2.13
    (690, 480, False, 674 / 730),  # smaller, still readable
    (1920, 1080, True, 1064 / 540),  # the whiteboard with the panel: 1.97
    (730, 540, True, 1),
    (746, 556, True, 1),
    (730, 539, True, 523 / 540),  # a pixel short of the panel's height: shrinks
    (1200, 700, True, 684 / 540),
])
def test_misure_dell_adattamento(pagina, larghezza, altezza, pannello, atteso):
    """The whole window at the largest scale at which it fits with 8 px of page around it, and
    exactly 1 in a viewport of its own size up to 16 px larger; centred, its captions scaled
    with it, nothing to scroll: across sizes and ratios, with the panel hidden and shown."""
    with pagina() as p:
        p.vista(larghezza, altezza)
        p.mostra_pannello(pannello)
        a = p.js(ADATTAMENTO)
        h = 540 if pannello else 500
        assert not a["stretta"], a
        assert abs(a["s"] - atteso) < 1e-9, (atteso, a)
        left, top, w, hh = a["form1"]
        assert abs(w - 730 * atteso) < 0.05 and abs(hh - h * atteso) < 0.05, a
        assert abs(left - (larghezza - w) / 2) < 0.5, a  # centred
        assert abs(top - (altezza - hh) / 2) < 0.5, a
        assert abs(a["carattere"] - 10 * atteso) < 0.05, a
        assert a["pagina"] == a["vista"], a  # nothing to scroll


# Minimum font size, then: viewport, panel shown, narrow.
SOGLIE = {
    None: [
        (673, 900, False, False),  # 657/730 = 0.9: 9-px captions
        (672, 900, False, True),
        (674, 900, False, False),
        (1000, 466, False, False),  # 450/500 = 0.9
        (1000, 465, False, True),
        (1000, 502, True, False),  # 486/540 = 0.9
        (1000, 501, True, True),
    ],
    14: [
        (1038, 900, False, False),  # 1022/730 = 1.4: 14-px captions
        (1037, 900, False, True),
        (1004, 900, False, True),  # 13.5 px
        (1071, 900, False, False),  # 14.45 px
        (1500, 716, False, False),  # 700/500 = 1.4
        (1500, 715, False, True),
        (1500, 772, True, False),  # 756/540 = 1.4
        (1500, 771, True, True),
    ],
    12: [
        (892, 1300, False, False),  # 876/730 = 1.2
        (891, 1300, False, True),
    ],
    16: [
        (1184, 1300, False, False),  # 1168/730 = 1.6
        (1183, 1300, False, True),
    ],
    24: [
        (1768, 1300, False, False),  # 1752/730 = 2.4
        (1767, 1300, False, True),
    ],
}


# The rows of one minimum in one process (xdist's group, test_carattere_minimo's too), on its
# browser of that minimum; started first, the longest of the tables.
@pytest.mark.ogni_motore
@pytest.mark.lungo
@pytest.mark.parametrize("minimo, larghezza, altezza, pannello, stretta", [
    pytest.param(minimo, *caso, marks=pytest.mark.xdist_group(f"carattere {minimo}"))
    for minimo, casi in SOGLIE.items() for caso in casi])
def test_soglia_del_leggibile(pagina, minimo, larghezza, altezza, pannello, stretta):
    """The narrow arrangement takes over just below the scale at which the 10-px captions are
    9 px, or the browser's minimum font size: at the threshold the whole window stays, a pixel
    below it the page is narrow; limited by the width or by the height, with and without the
    panel; with minimums of 12 to 24 px, captions of fractional sizes between whole pixels
    included."""
    with pagina(carattere_minimo=minimo) as p:
        p.vista(larghezza, altezza)
        p.mostra_pannello(pannello)
        a = p.js(ADATTAMENTO)
        assert a["stretta"] == stretta, a
        if not stretta:
            atteso = 10 * min((larghezza - 16) / 730, (altezza - 16) / (540 if pannello else 500))
            assert abs(a["carattere"] - atteso) < 0.05, a
        assert a["carattere"] >= max(9, minimo or 0) - 0.01, a


# A ratio from the start, then others reached while running: a fractional ratio is drawn at
# the next whole one, beyond the largest ratio the bitmap stays and the browser enlarges it;
# the scene keeps its size on the page.
PASSI_DI_DENSITA = ((2, 1000), (1.25, 1000), (1.5, 1000), (3, 1000), (1, 500))


@pytest.mark.parametrize("iniziale, lato", [(1, 500), (2, 1000), (1.25, 1000), (1.5, 1000),
                                            (8, 1000)])
def test_densita(pagina, iniziale, lato):
    """The scene's bitmap at the ratio the page starts at, then at each new ratio while
    running, at the next frame."""
    with pagina(densita=iniziale) as p:
        assert p.scena()[:2] == [lato, lato], p.scena()
        for densita, nuovo in PASSI_DI_DENSITA:
            p.emula("finestra", densita)
            p.attendi(lambda d: p.scena()[:2] == [nuovo, nuovo])
            assert rettangolo(p, "Image3")["width"] == 500, densita


def test_pizzico(pagina):
    """A pinch-zoom enlarges the scene on the screen: it is drawn finer, up to the cap."""
    with pagina() as p:
        p.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
        p.attendi(lambda d: p.scena()[:2] == [1000, 1000])


def controlla_rapporto(p):
    """A bad value's report whole and in the middle of what the user sees; after "OK" the view
    and the focus are where they were."""
    p.scrivi("Edit1", "abc")
    p.js("document.getElementById('Button1').click()")  # stop
    p.js("document.getElementById('Button1').scrollIntoView({block: 'end'});"
         "document.getElementById('Button1').focus({preventScroll: true})")
    vista = p.js("return [scrollX, scrollY]")
    p.js("document.getElementById('Button1').click()")  # start: the fields are read again
    assert p.rapporto_aperto()
    r, vv = p.js("""const r = document.getElementById('Rapporto').getBoundingClientRect();
        const v = visualViewport;
        return [r.toJSON(), [v.offsetLeft, v.offsetTop, v.width, v.height]];""")
    assert r["left"] >= vv[0] and r["top"] >= vv[1], (r, vv)
    assert r["right"] <= vv[0] + vv[2] and r["bottom"] <= vv[1] + vv[3], (r, vv)
    assert abs((r["left"] + r["right"]) / 2 - (vv[0] + vv[2] / 2)) < 1, (r, vv)
    assert abs((r["top"] + r["bottom"]) / 2 - (vv[1] + vv[3] / 2)) < 1, (r, vv)
    assert p.testo("RapportoTesto") == NON_VALIDO.format("abc")
    assert p.attivo() == "RapportoOk"
    p.driver.switch_to.active_element.send_keys(Keys.ENTER)
    p.attendi(lambda d: not p.rapporto_aperto())
    assert p.attivo() == "Button1"
    assert p.js("return [scrollX, scrollY]") == vista


@pytest.mark.parametrize("dispositivo, stretta", [
    ("telefono", True), ("telefono-orizzontale", True), ("tablet", False), ("lavagna", False),
    ("lavagna-x2", False)])
def test_dispositivi(pagina, dispositivo, stretta):
    """Phones in both orientations, a tablet, a whiteboard at ratios 1 and 2: the whole window
    as large as it fits, or on phones the narrow arrangement; with the panel shown too."""
    with pagina(dispositivo=dispositivo) as p:
        controlla_disposizione(p, 9, stretta)
        p.js("document.getElementById('Button4').click()")
        assert not p.js("return document.getElementById('Label6').hidden")
        g = controlla_disposizione(p, 9, stretta)
        controlla_rapporto(p)
        # Each shows the scene over more than 500 device pixels: drawn at a ratio of 2, the
        # largest.
        assert p.scena()[:2] == [1000, 1000], (g, p.scena())


# The rows of one size in one process (xdist's group), on its browser of that size.
@pytest.mark.ogni_motore
@pytest.mark.parametrize("minimo, dispositivo, stretta", [
    pytest.param(minimo, dispositivo, stretta,
                 marks=pytest.mark.xdist_group(f"carattere {minimo}"))
    for minimo, dispositivo, stretta in ((14, "schermo", False), (24, "schermo", True),
                                         (24, "lavagna", True), (14, "finestra", True))])
def test_carattere_minimo(pagina, minimo, dispositivo, stretta):
    """The browser's minimum font size: every caption at least that large, nothing overlapping;
    the window scales up, or takes the narrow arrangement where it would not fit."""
    with pagina(dispositivo=dispositivo, carattere_minimo=minimo) as p:
        controlla_disposizione(p, minimo, stretta)
        p.js("document.getElementById('Button4').click()")
        controlla_disposizione(p, minimo, stretta)


def test_rotazione_durante_la_corsa(pagina):
    """Turning the phone, or resizing the window, fits the page again while it runs."""
    with pagina(dispositivo="telefono") as p:
        # Heard after the page's own listener: the page has fitted itself to that viewport.
        p.js("addEventListener('resize', () => { globalThis.vistaAdattata = "
             "[innerWidth, innerHeight]; })")
        for dispositivo, stretta in (("telefono-orizzontale", True), ("tablet", False),
                                     ("lavagna", False), ("telefono", True)):
            p.js("globalThis.vistaAdattata = null")
            p.emula(dispositivo)
            p.attendi(lambda d: p.js("return globalThis.vistaAdattata !== null && "
                                     "vistaAdattata[0] === innerWidth && "
                                     "vistaAdattata[1] === innerHeight"))
            p.attendi(lambda d: p.js("return document.documentElement.classList"
                                     ".contains('stretta')") == stretta)
            controlla_disposizione(p, 9, stretta)


def test_rapporto_con_lo_zoom(pagina):
    """Pinch-zoomed in on a phone and scrolled: the report in the middle of what is seen."""
    with pagina(dispositivo="telefono") as p:
        p.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2.5})
        p.attendi(lambda d: p.js("return visualViewport.scale") == 2.5)
        controlla_rapporto(p)


def test_rotazione_con_rapporto(pagina):
    """A phone rotated while a report is open: closing it leaves the focused control on screen."""
    with pagina(dispositivo="telefono") as p:
        p.scrivi("Edit1", "abc")
        p.js("document.getElementById('Button1').click()")  # stopped
        p.js("const b = document.getElementById('Button1'); b.scrollIntoView({block: 'end'});"
             "b.focus({preventScroll: true}); b.click()")
        assert p.rapporto_aperto()
        prima = rettangolo(p, "Form1")["left"]
        p.emula("telefono-orizzontale")
        p.attendi(lambda d: rettangolo(p, "Form1")["left"] != prima)
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"
        assert in_vista(p, "Button1")


# A4's printable area at a browser's usual margins (0.4 in), in CSS px.
A4 = {"verticale": (717, 1045), "orizzontale": (1045, 717)}


@pytest.mark.parametrize("dispositivo", ["lavagna", "telefono"])
def test_stampa(pagina, dispositivo):
    """Printed on A4, portrait or landscape, from a whiteboard and from a phone (narrow), the
    panel shown: one page, and every control of the window on it."""
    with pagina(dispositivo=dispositivo) as p:
        p.js("document.getElementById('Button4').click()")
        if dispositivo == "telefono":
            p.js("scrollTo(0, 200)")
        for orizzontale in (False, True):
            pdf = base64.b64decode(p.driver.execute_cdp_cmd("Page.printToPDF", {
                "paperWidth": 8.27, "paperHeight": 11.69, "landscape": orizzontale})["data"])
            pagine = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
            assert pagine == 1, (orizzontale, pagine)
            if dispositivo == "telefono":  # the page fitted again, the view where it was
                assert p.js("return [scrollY, document.documentElement.classList"
                            ".contains('stretta')]") == [200, True]
        # The page as the printing lays it out, in a viewport of the paper's area.
        for verso, (larghezza, altezza) in A4.items():
            p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": larghezza, "height": altezza, "deviceScaleFactor": 1, "mobile": False})
            p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            p.js("dispatchEvent(new Event('beforeprint'))")
            fuori = p.js("""
                const w = arguments[0], h = arguments[1];
                return [...document.querySelectorAll('#Form1, #Image3, #Form1 .etichetta,'
                                                     + '#Form1 .campo, #Form1 .pulsante')]
                    .filter((e) => e.getClientRects().length > 0)
                    .map((e) => [e.id, e.getBoundingClientRect().toJSON()])
                    .filter(([, r]) => r.left < -0.5 || r.top < -0.5
                        || r.right > w + 0.5 || r.bottom > h + 0.5);""", larghezza, altezza)
            assert not fuori, (verso, fuori)
            assert not p.js(GEOMETRIA)["stretta"]
            p.js("dispatchEvent(new Event('afterprint'))")
            p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
