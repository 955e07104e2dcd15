#!/usr/bin/env python3
"""The web edition in headless Chromium, driven through Selenium.

Usage: pagina.py SITO [--prove PROVE_HTML] [--schermate CARTELLA] [TEST ...]
SITO is the folder scripts/web.sh builds; PROVE_HTML the page that runs the core's pinned runs
and the table of frames compiled to WebAssembly; with --schermate, the page's screenshots at
100 % and 200 % are written to CARTELLA instead of testing. Each test opens the page afresh,
from disk (file://) unless it says otherwise, and fails on any error in the browser's console.
Exits 77 (skipped) when Chromium or its driver is missing.
"""

import contextlib
import functools
import hashlib
import http.server
import json
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time
import traceback

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
if not CHROMIUM or not DRIVER:
    print("SKIP: Debian's chromium and chromium-driver are not installed")
    sys.exit(77)
try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("SKIP: python3-selenium is not installed")
    sys.exit(77)

SITO = None
INDICE = None
PROVE = None
SCHERMATE = None


def Argomenti(argomenti):
    """SITO [--prove PROVE_HTML] [--schermate CARTELLA] [TEST ...]: the tests chosen."""
    global SITO, INDICE, PROVE, SCHERMATE
    argomenti = list(argomenti)
    SITO = pathlib.Path(argomenti.pop(0)).resolve()
    INDICE = SITO / "index.html"
    while argomenti[:1] in (["--prove"], ["--schermate"]):
        percorso = pathlib.Path(argomenti[1]).resolve()
        if argomenti[0] == "--prove":
            PROVE = percorso
        else:
            SCHERMATE = percorso
        argomenti = argomenti[2:]
    return argomenti


class Pagina:
    """One Chromium with the page loaded, in a language and at a device-pixel ratio."""

    def __init__(self, lingua="it-IT", rapporto=1, indirizzo=None, larghezza=1000, pronta=None):
        self.profilo = tempfile.mkdtemp(prefix="bilurna-chromium-")
        opzioni = webdriver.ChromeOptions()
        opzioni.binary_location = CHROMIUM
        for flag in (
            "--headless=new",
            "--no-sandbox",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-dev-shm-usage",
            f"--user-data-dir={self.profilo}",
            f"--window-size={larghezza},800",
            f"--force-device-scale-factor={rapporto}",
            f"--lang={lingua}",
        ):
            opzioni.add_argument(flag)
        opzioni.add_experimental_option("prefs", {"intl.accept_languages": lingua})
        opzioni.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(DRIVER), options=opzioni)
        self.driver.set_script_timeout(120)
        self.driver.get(indirizzo or INDICE.as_uri())
        self.attendi(lambda d: d.execute_script(pronta or
            "return globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null"), 120)

    def chiudi(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profilo, ignore_errors=True)

    def attendi(self, condizione, secondi=15):
        return WebDriverWait(self.driver, secondi, poll_frequency=0.02).until(condizione)

    def js(self, codice, *argomenti):
        return self.driver.execute_script(codice, *argomenti)

    def el(self, nome):
        return self.driver.find_element(By.ID, nome)

    def testo(self, nome):
        return self.js("return document.getElementById(arguments[0]).textContent", nome)

    def scrivi(self, campo, testo):
        self.js("const e = document.getElementById(arguments[0]); e.value = arguments[1];",
                campo, testo)

    def progetto(self):
        return json.loads(self.js(
            "return BilurnaModulo.UTF8ToString(BilurnaModulo._bilurna_progetto())"))

    def scena(self):
        """A fingerprint of the pixels the canvas shows now."""
        return self.js("""
            const t = document.getElementById('Image3');
            const d = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
            let h = 2166136261;
            for (let i = 0; i < d.length; i += 4) {
                h = Math.imul(h ^ d[i] ^ (d[i + 1] << 8) ^ (d[i + 2] << 16), 16777619);
            }
            return [t.width, t.height, h >>> 0];""")

    def rapporto_aperto(self):
        return self.js("return document.getElementById('Rapporto').open")

    def errori_console(self):
        return [v for v in self.driver.get_log("browser") if v["level"] in ("SEVERE", "ERROR")]


@contextlib.contextmanager
def pagina(**opzioni):
    p = Pagina(**opzioni)
    try:
        yield p
        errori = p.errori_console()
        assert not errori, f"console errors: {errori}"
    finally:
        p.chiudi()


class Server:
    """A folder on a local HTTP server, as any static web server would serve it: with
    Last-Modified and no Cache-Control, so the browser caches by its own guess."""

    def __init__(self, radice=None):
        class Gestore(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *argomenti):
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Gestore, directory=str(radice or SITO)))
        self.filo = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.filo.start()
        self.origine = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.indirizzo = f"{self.origine}/index.html"

    def ferma(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


TEST = {}


def test(funzione):
    TEST[funzione.__name__] = funzione
    return funzione


@test
def apertura_da_disco():
    with pagina() as p:
        assert p.driver.title == "Bilurna", p.driver.title
        assert p.driver.current_url.startswith("file://")
        assert p.js("return document.fonts.check('11px \"Liberation Sans\"')")
        assert p.scena()[:2] == [500, 500]
        # The module's pixels reach the canvas channel for channel: the background is the
        # window's colour, the discs are drawn in clGreen and clBlue.
        colori = p.js("""
            const t = document.getElementById('Image3');
            const d = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
            const visti = new Set();
            for (let i = 0; i < d.length; i += 4) {
                visti.add(`${d[i]},${d[i + 1]},${d[i + 2]},${d[i + 3]}`);
            }
            return [...visti];""")
        sfondo = p.progetto()["colori"]["clInactiveBorder"]
        rgb = ",".join(str(int(sfondo[i:i + 2], 16)) for i in (1, 3, 5))
        assert {rgb + ",255", "0,128,0,255", "0,0,255,255"} <= set(colori), colori
        assert p.js("return document.activeElement.id") == "Edit1"
        assert p.js("const e = document.activeElement;"
                    "return e.selectionStart === 0 && e.selectionEnd === e.value.length")


@test
def disposizione():
    """Every control at its designed place, every caption inside its designed box."""
    with pagina() as p:
        progetto = p.progetto()
        origine = p.js("return document.getElementById('Form1').getBoundingClientRect().toJSON()")
        gruppo = progetto["gruppo"]
        assert p.js("return document.getElementById('Form1').clientHeight") == 500
        # The title is bold and of its designed size, as on the desktop.
        titolo = p.js("const s = getComputedStyle(document.getElementById(arguments[0]));"
                      "return [s.fontWeight, s.fontSize]", progetto["titolo"])
        assert titolo == ["700", f'{progetto["carattereTitolo"]}px'], titolo
        for c in progetto["controlli"]:
            r = p.js("return document.getElementById(arguments[0]).getBoundingClientRect()"
                     ".toJSON()", c["nome"])
            dx = gruppo["left"] if c["nelGruppo"] else 0
            dy = gruppo["top"] if c["nelGruppo"] else 0
            if c["nelGruppo"]:
                assert abs(r["left"] - origine["left"] - c["left"] - dx) < 0.01, (c, r)
                assert abs(r["top"] - origine["top"] - c["top"] - dy) < 0.01, (c, r)
            if c["tipo"] != "etichetta":
                assert (round(r["width"]), round(r["height"])) == (c["width"], c["height"]), c
            if c["tipo"] == "pulsante":
                testo = p.js("const r = document.createRange();"
                             "r.selectNodeContents(document.getElementById(arguments[0]));"
                             "return r.getBoundingClientRect().width", c["nome"])
                assert testo <= c["width"] - 4, (c, testo)
            else:
                fuori = p.js("const e = document.getElementById(arguments[0]);"
                             "return e.scrollWidth > e.clientWidth", c["nome"])
                assert not fuori, c
                if c["nome"] != progetto["titolo"] and c["nome"] != progetto["etichettaACapo"]:
                    assert r["width"] <= c["width"] + 0.5 or not c["nelGruppo"], (c, r)
        # No two controls of the group overlap.
        rettangoli = p.js("""
            return [...document.querySelectorAll('#DatiIniziali > *')].map(e => {
                const r = e.getBoundingClientRect();
                return [e.id, r.left, r.top, r.right, r.bottom];
            });""")
        for i, a in enumerate(rettangoli):
            for b in rettangoli[i + 1:]:
                sovrapposti = a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5 and \
                    a[2] < b[4] - 0.5 and b[2] < a[4] - 0.5
                assert not sovrapposti, (a, b)


@test
def avvio_e_arresto():
    with pagina() as p:
        assert p.testo("Button1") == "Ferma il sistema"
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima, 5)
        p.el("Button1").click()
        assert p.testo("Button1") == "Avvia il sistema"
        time.sleep(0.6)  # the frame after the bodies' last tick
        fermo = p.scena()
        time.sleep(1.1)  # two frames of the stopped system
        assert p.scena() == fermo
        p.el("Button1").click()
        assert p.testo("Button1") == "Ferma il sistema"
        p.attendi(lambda d: p.scena() != fermo, 5)


@test
def periodi_degli_orologi():
    """The browser's timers: three of 30 ms while running; 500 ms for the frames when stopped."""
    with pagina() as p:
        periodi = lambda: sorted(p.js("return Object.values(BilurnaMisure.orologi)"))
        assert periodi() == [30, 30, 30], periodi()
        p.el("Button1").click()
        # Each body's clock fires once more, moves nothing and stops.
        p.attendi(lambda d: periodi() == [0, 0, 500], 2)
        p.el("Button1").click()
        assert periodi() == [30, 30, 30], periodi()


@test
def pulsanti_da_tastiera():
    """Enter and Space press a focused button, once per press."""
    with pagina() as p:
        p.js("document.getElementById('Button2').focus()")
        p.el("Button2").send_keys(Keys.ENTER)
        assert p.testo("Button2") == "Non visualizzare linee dei vettori posizione"
        p.el("Button2").send_keys(Keys.SPACE)
        assert p.testo("Button2") == "Visualizza linee dei vettori posizione"
        p.el("Button3").click()
        assert p.testo("Button3") == "Non visualizzare linee vettori sistema (c.m.)"


@test
def valore_errato_e_rapporto():
    with pagina() as p:
        p.scrivi("Edit1", "abc")
        p.el("Button1").click()  # stop
        p.el("Button1").click()  # start: the fields are read again
        assert p.rapporto_aperto()
        assert p.testo("RapportoTitolo") == "Bilurna"
        assert p.testo("RapportoTesto") == "'abc' is not a valid floating point value."
        assert p.js("return document.activeElement.id") == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto(), 2)
        assert p.js("return document.activeElement.id") == "Button1"
        # Space closes it as well, and a click.
        p.el("Button1").click()
        p.el("Button1").click()
        assert p.rapporto_aperto()
        p.driver.switch_to.active_element.send_keys(Keys.SPACE)
        p.attendi(lambda d: not p.rapporto_aperto(), 2)
        p.el("Button1").click()
        p.el("Button1").click()
        p.el("RapportoOk").click()
        p.attendi(lambda d: not p.rapporto_aperto(), 2)
        assert p.js("return document.activeElement.id") == "Button1"


@test
def nul_in_un_campo():
    """A NUL pasted into a field reaches the parser and is reported, as on the desktop."""
    with pagina() as p:
        p.scrivi("Edit1", "45")
        p.scrivi("Edit2", "45\x00xyz")
        assert p.js("return document.getElementById('Edit2').value.length") == 6
        p.el("Button1").click()
        p.el("Button1").click()
        assert p.rapporto_aperto()
        assert p.testo("RapportoTesto") == "'45\u2400xyz' is not a valid floating point value."
        p.el("RapportoOk").click()


def separatori(lingua, accettato, rifiutato):
    with pagina(lingua=lingua) as p:
        assert p.js("return navigator.language") == lingua
        for testo, buono in ((accettato, True), (rifiutato, False)):
            p.scrivi("Edit9", testo)
            p.el("Button1").click()
            p.el("Button1").click()
            assert p.rapporto_aperto() != buono, (lingua, testo)
            if not buono:
                assert p.testo("RapportoTesto") == \
                    f"'{testo}' is not a valid floating point value."
                p.el("RapportoOk").click()


@test
def separatore_italiano():
    separatori("it-IT", "0,5", "0.5")


@test
def separatore_inglese():
    separatori("en-US", "0.5", "0,5")


@test
def separatore_arabo():
    separatori("ar-EG", "0\u066b5", "0,5")


@test
def pannello():
    with pagina() as p:
        assert p.js("return document.getElementById('Label6').hidden")
        p.el("Button4").click()
        assert p.testo("Button4") == "Chiudi dati collisioni"
        assert p.js("return document.getElementById('Form1').clientHeight") == 540
        assert not p.js("return document.getElementById('Label6').hidden")
        progetto = p.progetto()
        for c in progetto["controlli"]:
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


@test
def cifre_lunghe_nel_pannello():
    """A figure too long for its label ends in "…" before the next label, whole in the tooltip
    and the accessible name; a figure that fits again after it keeps nothing of the cut."""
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
        assert p.js("return document.getElementById('Label14').getAttribute('aria-label')") == \
            intero
        p.driver.execute_cdp_cmd("Accessibility.enable", {})
        nomi = {n.get("name", {}).get("value") for n in
                p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                if not n.get("ignored")}
        assert intero in nomi, nomi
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
        assert p.js("const e = document.getElementById('Label14');"
                    "return [e.hasAttribute('title'), e.hasAttribute('aria-label')]") == \
            [False, False]


@test
def ordine_di_tabulazione():
    with pagina() as p:
        progetto = p.progetto()
        atteso = [c["nome"] for c in sorted(
            (c for c in progetto["controlli"] if c["tabOrder"] >= 0), key=lambda c: c["tabOrder"])]
        visti = [p.js("return document.activeElement.id")]
        for _ in range(len(atteso) - 1):
            p.driver.switch_to.active_element.send_keys(Keys.TAB)
            visti.append(p.js("return document.activeElement.id"))
        assert visti == atteso, visti


@test
def accessibile():
    with pagina() as p:
        assert p.js("return document.getElementById('Image3').getAttribute('role')") == "img"
        assert p.js("return document.getElementById('Image3').getAttribute('aria-label')")
        for campo in ("Edit1", "Edit4", "Edit9"):
            etichette = p.js("return [...document.getElementById(arguments[0]).labels]"
                             ".map(e => e.id)", campo)
            assert etichette, campo
        assert p.js("return [...document.querySelectorAll('[id^=Button]')]"
                    ".every(e => e.tagName === 'BUTTON')")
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


@test
def rapporto_doppio_pixel():
    with pagina(rapporto=2) as p:
        assert p.js("return window.devicePixelRatio") == 2
        assert p.scena()[:2] == [1000, 1000]


@test
def zoom_durante_la_corsa():
    """A new pixel ratio while running: the scene's bitmap follows it at the next frame."""
    with pagina() as p:
        assert p.scena()[:2] == [500, 500]
        for rapporto, lato in ((2, 1000), (1.5, 1000), (1, 500)):
            p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 1000, "height": 800, "deviceScaleFactor": rapporto, "mobile": False})
            p.attendi(lambda d: p.scena()[:2] == [lato, lato], 3)
            assert p.js("return document.getElementById('Image3').getBoundingClientRect()"
                        ".width") == 500


@test
def guasto_ricorrente():
    """A fault at every frame is reported once, one dialog at a time, and the page goes on."""
    with pagina() as p:
        p.js("BilurnaMisure.rapporti = 0")
        p.scrivi("Edit7", "-3")  # the masses sum to zero: the centre of mass faults
        p.el("Button1").click()
        p.el("Button1").click()
        p.el("Button3").click()
        p.attendi(lambda d: p.rapporto_aperto(), 3)
        assert p.testo("RapportoTesto") == "Floating point division by zero."
        time.sleep(1.5)  # about fifty faulting frames while the report is open
        assert p.js("return BilurnaMisure.rapporti") == 1
        chiusi = 0
        while p.rapporto_aperto() and chiusi < 5:
            p.el("RapportoOk").click()
            chiusi += 1
            time.sleep(0.1)
        assert chiusi <= 3, chiusi  # what waited in the queue, each once
        time.sleep(0.5)
        assert not p.rapporto_aperto()  # the fault goes on, quietly
        p.el("Button3").click()
        assert p.testo("Button3") == "Visualizza linee vettori sistema (c.m.)"


@test
def finestra_stretta():
    """Narrower than the window: the page scrolls, nothing moves over anything else."""
    with pagina(larghezza=420) as p:
        larghezze = p.js("return [window.innerWidth, document.scrollingElement.scrollWidth]")
        assert larghezze[0] < 730 <= larghezze[1], larghezze
        # The page opens at its left edge, the scene in view, the first field focused all the same.
        assert p.js("return window.scrollX") == 0
        assert p.js("return document.activeElement.id") == "Edit1"
        x = p.js("const f = document.getElementById('Form1').getBoundingClientRect();"
                 "return document.getElementById('Button1').getBoundingClientRect().left - f.left")
        assert x == 508, x


@test
def servito_via_http():
    """Served: installable (manifest, service worker), and it starts again with the server gone."""
    server = Server()
    try:
        with pagina(indirizzo=server.indirizzo) as p:
            assert p.js("return document.querySelector('link[rel=manifest]') !== null")
            p.driver.set_script_timeout(10)
            p.driver.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
            server.ferma()
            p.driver.refresh()
            p.attendi(lambda d: p.js(
                "return globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null"))
            assert p.js("return navigator.serviceWorker.controller !== null")
            assert p.driver.title == "Bilurna"
    finally:
        server.ferma()


PRONTA = "return globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null"


def copia_del_sito(radice, cartella, giorni=0):
    """A copy of the folder under `radice`, its files last modified `giorni` days ago."""
    copia = radice / cartella
    shutil.copytree(SITO, copia)
    quando = time.time() - giorni * 86400
    for file in copia.iterdir():
        os.utime(file, (quando, quando))
    return copia


def apri(p, indirizzo):
    p.driver.get(indirizzo)
    p.attendi(lambda d: p.js(PRONTA), 30)


def attendi_lavoratore(p):
    """Until this page's service worker has stored its files, taken over and has no successor
    on the way."""
    p.driver.set_script_timeout(30)
    p.driver.execute_async_script("""
        const fatto = arguments[0];
        navigator.serviceWorker.ready.then(async (r) => {
            while (r.installing || r.waiting || !navigator.serviceWorker.controller) {
                await new Promise((pronto) => setTimeout(pronto, 50));
            }
            fatto();
        });""")


def cache_di_un_altra_app(p):
    """Another app of the same origin keeps its offline data: made here, read back later."""
    p.driver.execute_async_script("""
        caches.open('altra-app').then((c) => c.put('/altra-app/dati.json',
            new Response('{"voti": [8, 9]}'))).then(() => arguments[0]());""")


def dati_dell_altra_app(p):
    return p.driver.execute_async_script("""
        caches.open('altra-app').then((c) => c.match('/altra-app/dati.json'))
            .then((r) => r ? r.text() : null).then(arguments[0]);""")


def nuova_versione(copia):
    """The folder rebuilt with one file changed: the page then says it is the new version.
    The worker's list gets that file's new revision, as the build writes it."""
    pagina_js = copia / "pagina.js"
    vecchio = pagina_js.read_bytes()
    nuovo = vecchio + b"\nglobalThis.BilurnaVersione = 'B';\n"
    pagina_js.write_bytes(nuovo)
    sw = copia / "sw.js"
    testo = sw.read_text()
    prima = f'url:"pagina.js",revision:"{hashlib.md5(vecchio).hexdigest()}"'
    assert prima in testo, "the worker lists pagina.js with its revision"
    sw.write_text(testo.replace(
        prima, f'url:"pagina.js",revision:"{hashlib.md5(nuovo).hexdigest()}"'))


@test
def aggiornamento_senza_cache_control():
    """A new version on a server that sends no Cache-Control: once the worker has updated, the
    next opening runs it. Version A was put there a month ago, so the browser's own cache holds
    its files as fresh for days. Another app's cache on the origin is left alone."""
    with tempfile.TemporaryDirectory(prefix="bilurna-server-") as radice:
        copia = copia_del_sito(pathlib.Path(radice), "bilurna", giorni=30)
        server = Server(radice)
        try:
            with pagina(indirizzo=f"{server.origine}/bilurna/index.html") as p:
                attendi_lavoratore(p)
                cache_di_un_altra_app(p)
                p.driver.refresh()  # A again, from the worker
                p.attendi(lambda d: p.js(PRONTA), 30)
                assert p.js("return globalThis.BilurnaVersione") is None
                nuova_versione(copia)
                # An opening while the worker updates still runs A; it asks for the update.
                p.driver.refresh()
                p.attendi(lambda d: p.js(PRONTA), 30)
                p.driver.execute_async_script(
                    "navigator.serviceWorker.getRegistration()"
                    ".then((r) => r.update()).then(() => arguments[0]())")
                attendi_lavoratore(p)
                p.driver.refresh()
                p.attendi(lambda d: p.js(PRONTA), 30)
                assert p.js("return globalThis.BilurnaVersione") == "B"
                # Offline too, the new version is what starts.
                server.ferma()
                p.driver.refresh()
                p.attendi(lambda d: p.js(PRONTA), 30)
                assert p.js("return globalThis.BilurnaVersione") == "B"
                assert dati_dell_altra_app(p) == '{"voti": [8, 9]}'
        finally:
            server.ferma()


@test
def due_copie_sullo_stesso_server():
    """Two copies on one server, one in a folder of the other, and another app: each keeps its
    own; with the server gone both start, with a query string too."""
    with tempfile.TemporaryDirectory(prefix="bilurna-server-") as radice:
        copia_del_sito(pathlib.Path(radice), "bilurna")
        copia_del_sito(pathlib.Path(radice), "bilurna/prova")
        server = Server(radice)
        uno = f"{server.origine}/bilurna/"
        due = f"{server.origine}/bilurna/prova/"
        try:
            with pagina(indirizzo=due + "index.html") as p:
                cache_di_un_altra_app(p)
                attendi_lavoratore(p)
                apri(p, uno + "index.html")
                attendi_lavoratore(p)
                server.ferma()
                for indirizzo in (uno + "index.html", due + "index.html",
                                  uno + "index.html?classe=3B", due + "?classe=3B"):
                    apri(p, indirizzo)
                    assert p.js("return navigator.serviceWorker.controller.scriptURL") == \
                        indirizzo.split("?")[0].removesuffix("index.html") + "sw.js", indirizzo
                    assert p.driver.title == "Bilurna"
                assert dati_dell_altra_app(p) == '{"voti": [8, 9]}'
        finally:
            server.ferma()


@test
def impronte_in_chromium():
    """The pinned determinism runs and the table of frames, inside Chromium."""
    if PROVE is None:
        print("     (no --prove page given: not run)")
        return
    with pagina(indirizzo=PROVE.as_uri(), pronta="return Prove.codice !== null") as p:
        righe = p.js("return Prove.righe")
        uscita = "\n".join(righe)
        assert p.js("return Prove.codice") == 0, uscita
        assert any("[  PASSED  ]" in r for r in righe), uscita
        riuscite = [r for r in righe if r.startswith("[       OK ] ")]
        for nome in ("Determinismo.ALongScriptedRunGivesThePinnedHash",
                     "Determinismo.LongRunsGiveTheSameFingerprintEverywhere"):
            assert any(r.startswith("[       OK ] " + nome) for r in riuscite), (nome, uscita)
        fotogrammi = [r for r in riuscite if "Fotogrammi.PixelsGiveThePinnedHash/" in r]
        assert len(fotogrammi) >= 11, uscita


def schermate(cartella):
    """The window at 100 % and 200 %, both overlays and the panel shown, then stopped."""
    for rapporto in (1, 2):
        with pagina(rapporto=rapporto) as p:
            time.sleep(1)
            for pulsante in ("Button2", "Button3", "Button4", "Button1"):
                p.el(pulsante).click()
            time.sleep(0.6)
            p.js("document.activeElement.blur()")
            file = cartella / f"web-{rapporto * 100}.png"
            p.el("Form1").screenshot(str(file))
            print(file)


def main():
    scelti = Argomenti(sys.argv[1:])
    if SCHERMATE is not None:
        schermate(SCHERMATE)
        return 0
    if not INDICE.exists():
        print(f"{INDICE} is missing: build it with scripts/web.sh", file=sys.stderr)
        return 1
    scelti = scelti or list(TEST)
    falliti = []
    for nome in scelti:
        inizio = time.monotonic()
        try:
            TEST[nome]()
            print(f"ok   {nome} ({time.monotonic() - inizio:.1f} s)", flush=True)
        except Exception:  # noqa: BLE001 - every failure is reported, then the next test runs
            falliti.append(nome)
            print(f"FAIL {nome}", flush=True)
            traceback.print_exc()
    if falliti:
        print(f"{len(falliti)} of {len(scelti)} failed: {' '.join(falliti)}")
        return 1
    print(f"all {len(scelti)} passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
