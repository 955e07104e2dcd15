"""Screens and fitting: device-pixel ratios, emulated devices, the browser's minimum font size,
rotations and resizes while running, the report on a zoomed phone, printing."""

import base64
import re

import pytest
from selenium.webdriver.common.keys import Keys

from banco.geometria import GEOMETRIA, controlla_disposizione, in_vista, rettangolo
from banco.pagina import NON_VALIDO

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
