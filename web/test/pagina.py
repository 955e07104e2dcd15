#!/usr/bin/env python3
"""The web edition in a browser: Chromium (headless, through Selenium and chromedriver), Firefox
(headful under Xvfb, over WebDriver BiDi through puppeteer-core, web/test/firefox.cjs) or WebKit
(WebKitGTK's MiniBrowser under Xvfb, through Selenium and WebKitWebDriver).

Usage: pagina.py SITO [--utenti SITO_UTENTI] [--prove PROVE_HTML] [--schermate CARTELLA]
                      [--motore chromium|firefox|webkit] [--npm NODE_MODULES] [--paralleli N]
                      [TEST ...]
SITO is the folder with the page's measuring hooks (build/web/sito-misure), SITO_UTENTI the
folder users get (build/web/sito), which has none; PROVE_HTML the page that runs the core's pinned runs
and the table of frames compiled to WebAssembly; with --schermate, the page's screenshots at
100 % and 200 % are written to CARTELLA instead of testing. NODE_MODULES holds the page's test tools from
npm (puppeteer-core for Firefox, axe-core, Lighthouse). Each test opens the page afresh,
from disk (file://) unless it says otherwise, in a viewport of the window's own size (730 × 540)
unless it emulates a device, and fails on any error in the browser's console unless it expects
one. A browser started for one test serves the next ones of the same language and minimum font
size, each opening the page afresh with nothing of the last one's left; a test on a server gets
a browser of its own, so no service worker or cache of one test meets another. The tests run in
N processes at once (one per core by default), each with its own browsers. In Firefox and
WebKit only the tests marked for every engine run. Exits 77 (skipped) when the engine's browser
or its driver is missing.
"""

import atexit
import concurrent.futures
import base64
import collections
import contextlib
import fcntl
import functools
import glob
import hashlib
import http.server
import json
import multiprocessing
import multiprocessing.util
import os
import pathlib
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.remote.remote_connection import RemoteConnection
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("SKIP: python3-selenium is not installed")
    sys.exit(77)

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
FIREFOX = shutil.which("firefox-esr")
WEBKIT_DRIVER = shutil.which("WebKitWebDriver")
MINIBROWSER = next(iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), None)
PONTE_FIREFOX = pathlib.Path(__file__).resolve().parent / "firefox.cjs"

SITO = None
INDICE = None
PROVE = None
SCHERMATE = None
UTENTI = None
MOTORE = "chromium"
NPM = None
PARALLELI = None
# A test that has not ended by then fails, with the trace of where it waited; then what it
# leaves behind has a limit of its own, and a call to a driver that never answers ends too.
LIMITE_DEL_TEST = 300
LIMITE_DEL_RIORDINO = 30
RemoteConnection.set_timeout(LIMITE_DEL_TEST)

# Selenium probes a free port for each driver it starts, and WebKitWebDriver one for each
# browser it starts, then releases it for the process it starts to bind: two started at once
# (by two of a run's processes, or by two runs) can be handed the same port, and then one test
# drives another test's browser. Those drivers start one at a time on the machine, each holding
# its ports before the next probes. (Puppeteer has Firefox bind a port of the system's choosing.)
FILE_DELL_AVVIO = pathlib.Path(tempfile.gettempdir()) / "bilurna-avvio-dei-driver.lock"


@contextlib.contextmanager
def AvvioDeiDriver():
    # Opened each time: flock excludes by open file, and forked processes share theirs.
    with open(FILE_DELL_AVVIO, "a") as file:
        fcntl.flock(file, fcntl.LOCK_EX)
        yield


def Argomenti(argomenti):
    """SITO [--utenti SITO_UTENTI] [--prove PROVE_HTML] [--schermate CARTELLA] [--motore M]
    [--npm NODE_MODULES] [--paralleli N] [TEST ...]: the tests chosen."""
    global SITO, INDICE, PROVE, SCHERMATE, UTENTI, MOTORE, NPM, PARALLELI
    argomenti = list(argomenti)
    SITO = pathlib.Path(argomenti.pop(0)).resolve()
    INDICE = SITO / "index.html"
    opzioni = ["--prove", "--schermate", "--utenti", "--motore", "--npm", "--paralleli"]
    while argomenti[:1] and argomenti[0] in opzioni:
        opzione, valore = argomenti[:2]
        if opzione == "--motore":
            MOTORE = valore
        elif opzione == "--paralleli":
            PARALLELI = int(valore)
        elif opzione == "--prove":
            PROVE = pathlib.Path(valore).resolve()
        elif opzione == "--utenti":
            UTENTI = pathlib.Path(valore).resolve()
        elif opzione == "--npm":
            NPM = pathlib.Path(valore).resolve()
        else:
            SCHERMATE = pathlib.Path(valore).resolve()
        argomenti = argomenti[2:]
    return argomenti


def MancaIlMotore():
    """Why the chosen engine cannot run here, or None."""
    if MOTORE == "chromium" and not (CHROMIUM and DRIVER):
        return "Debian's chromium and chromium-driver are not installed"
    if MOTORE == "firefox":
        if not FIREFOX:
            return "Debian's firefox-esr is not installed"
        if not (shutil.which("node") and NPM and (NPM / "puppeteer-core").is_dir()):
            return "node or puppeteer-core (the web build's npm folder, --npm) is missing"
    if MOTORE == "webkit" and not (WEBKIT_DRIVER and MINIBROWSER):
        return "Debian's webkit2gtk-driver is not installed"
    if MOTORE != "chromium" and not (shutil.which("Xvfb") and shutil.which("xdotool")):
        return "Xvfb or xdotool is not installed"
    if MOTORE not in ("chromium", "firefox", "webkit"):
        return f"no engine called {MOTORE}"
    return None


# Devices as Chromium emulates them: CSS width, height, device-pixel ratio, mobile.
DISPOSITIVI = {
    "finestra": (730, 540, 1, False),  # the window's own size, panel shown
    "telefono": (360, 740, 3, True),
    "telefono-orizzontale": (740, 360, 3, True),
    "tablet": (768, 1024, 2, True),
    "lavagna": (1920, 1080, 1, False),
    "lavagna-x2": (1920, 1080, 2, False),
    "schermo": (1280, 800, 1, False),
}


class SoloChromium(Exception):
    """What this engine cannot be asked through its driver (Chromium's DevTools)."""


_schermo = None


def Schermo():
    """This process's own X server: Firefox and WebKit run headful, and a window holds the
    keyboard's focus only where no other test's window takes it."""
    global _schermo
    if _schermo is None:
        lettura, scrittura = os.pipe()
        processo = subprocess.Popen(
            ["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "2560x1600x24",
             "-nolisten", "tcp"], pass_fds=(scrittura,), stderr=subprocess.DEVNULL)
        os.close(scrittura)
        with os.fdopen(lettura) as f:
            numero = f.readline().strip()
        _schermo = (processo, f":{numero}")
    return _schermo[1]


def FermaSchermo():
    if _schermo is not None:
        _schermo[0].terminate()
        _schermo[0].wait()


class ServizioInFila(Service):
    """chromedriver, its port probed and bound while no other driver on the machine starts."""

    def __init__(self):
        with AvvioDeiDriver():
            super().__init__(DRIVER)
            super().start()

    def start(self):
        pass  # started already, on its own port


class Chromium:
    """Headless Chromium with the browser's minimum font size; its language is set for each
    page, as the user's setting of the languages sets it (Accept-Language, navigator.languages
    and the default of Intl)."""

    lingua_per_pagina = True

    def __init__(self, lingua, carattere_minimo):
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
            "--window-size=1920,1200",
            f"--lang={lingua}",
        ):
            opzioni.add_argument(flag)
        preferenze = {"intl.accept_languages": lingua}
        if carattere_minimo:
            preferenze["webkit"] = {"webprefs": {"minimum_font_size": carattere_minimo}}
        opzioni.add_experimental_option("prefs", preferenze)
        opzioni.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=ServizioInFila(), options=opzioni)
        self.agente = self.driver.execute_cdp_cmd("Browser.getVersion", {})["userAgent"]
        # A reused headless browser's tab may lose the focus between tests, and with it the
        # focused control's :focus style: the tab is kept focused as a user's window would be.
        self.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def lingua(self, lingua):
        self.driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                                    {"userAgent": self.agente, "acceptLanguage": lingua})
        self.driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": lingua})

    def emula(self, dispositivo, densita=None):
        larghezza, altezza, proprio, mobile = DISPOSITIVI[dispositivo]
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": larghezza, "height": altezza, "deviceScaleFactor": densita or proprio,
            "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": mobile, "maxTouchPoints": 5})

    def prima(self, codice):
        return self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                           {"source": codice})["identifier"]

    def togli_prima(self, identificatore):
        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                    {"identifier": identificatore})

    def ripulisci(self):
        """Ready for the next test: one tab, on a blank page, what the last test emulated undone
        (each test sets its device), the data of the servers it used (service workers, caches)
        and the HTTP cache gone."""
        for finestra in self.driver.window_handles[1:]:
            self.driver.switch_to.window(finestra)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])
        self.driver.get("about:blank")
        for comando, parametri in (
            ("Emulation.setPageScaleFactor", {"pageScaleFactor": 1}),
            ("Emulation.setEmulatedMedia", {"media": "", "features": []}),
            ("Emulation.setCPUThrottlingRate", {"rate": 1}),
            ("Emulation.clearDeviceMetricsOverride", {}),
            ("Accessibility.disable", {}),
            ("Network.clearBrowserCache", {}),
        ):
            self.driver.execute_cdp_cmd(comando, parametri)
        while ORIGINI_SERVITE:
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                "origin": ORIGINI_SERVITE.pop(), "storageTypes": "all"})
        self.driver.get_log("browser")

    def errori_console(self):
        return [v for v in self.driver.get_log("browser") if v["level"] in ("SEVERE", "ERROR")]

    def chiudi(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profilo, ignore_errors=True)


# Selenium's key codes as puppeteer names them.
TASTI_FIREFOX = {Keys.ENTER: "Enter", Keys.RETURN: "Enter", Keys.SPACE: " ",
                 Keys.ESCAPE: "Escape", Keys.TAB: "Tab"}


class ElementoFirefox:
    """An element, or the focused one (`selettore` None), as a Selenium test uses it."""

    def __init__(self, firefox, selettore):
        self.firefox = firefox
        self.selettore = selettore

    def click(self):
        self.firefox.comando("clic", selettore=self.selettore)

    def send_keys(self, *testi):
        tasti = [TASTI_FIREFOX.get(c, c) for testo in testi for c in testo]
        self.firefox.comando("tasti", selettore=self.selettore, tasti=tasti)

    def screenshot(self, percorso):
        self.firefox.comando("foto", percorso=str(percorso), selettore=self.selettore)


class DriverFirefox:
    """The part of Selenium's driver the tests use, carried to Firefox by web/test/firefox.cjs."""

    def __init__(self, firefox):
        self.firefox = firefox
        self.switch_to = self

    @staticmethod
    def _funzione(codice, argomenti):
        return f"(function () {{\n{codice}\n}}).apply(null, {json.dumps(list(argomenti))})"

    def execute_script(self, codice, *argomenti):
        return self.firefox.comando("valuta", espressione=self._funzione(codice, argomenti))

    def execute_async_script(self, codice, *argomenti):
        # The callback goes last, as Selenium's does.
        corpo = (f"new Promise((fatto) => (function () {{\n{codice}\n}})"
                 f".apply(null, {json.dumps(list(argomenti))}.concat([fatto])))")
        return self.firefox.comando("valuta", espressione=corpo)

    def execute_cdp_cmd(self, *argomenti):
        raise SoloChromium(f"Chromium's DevTools: {argomenti[0]}")

    def set_script_timeout(self, secondi):
        pass  # the bridge waits for the page's answer; the test's own waits time it

    def get(self, indirizzo):
        self.firefox.comando("vai", indirizzo=indirizzo)

    def refresh(self):
        self.firefox.comando("ricarica")

    @property
    def title(self):
        return self.firefox.comando("titolo")

    @property
    def current_url(self):
        return self.firefox.comando("indirizzo")

    @property
    def active_element(self):
        return ElementoFirefox(self.firefox, None)

    def find_element(self, per, nome):
        assert per == By.ID, per
        return ElementoFirefox(self.firefox, f"#{nome}")


class Firefox:
    """Firefox ESR, headful on this process's X server, in a language, with the browser's
    minimum font size (its own preference, which its computed style does not show)."""

    def __init__(self, lingua, carattere_minimo):
        ambiente = dict(os.environ, DISPLAY=Schermo(), NODE_PATH=str(NPM))
        self.ponte = subprocess.Popen(["node", str(PONTE_FIREFOX)], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, env=ambiente, text=True)
        preferenze = {"intl.accept_languages": lingua}
        if carattere_minimo:
            preferenze["font.minimum-size.x-western"] = carattere_minimo
        self.pid = self.comando("avvia", eseguibile=FIREFOX, preferenze=preferenze)
        self.driver = DriverFirefox(self)
        self.fuoco()

    def comando(self, nome, **argomenti):
        self.ponte.stdin.write(json.dumps({"comando": nome, "argomenti": argomenti}) + "\n")
        self.ponte.stdin.flush()
        riga = self.ponte.stdout.readline()
        if not riga:
            raise RuntimeError(f"Firefox's bridge ended during {nome}")
        risposta = json.loads(riga)
        if "errore" in risposta:
            raise RuntimeError(f"{nome}: {risposta['errore']}")
        return risposta.get("valore")

    def fuoco(self):
        """The keyboard's focus to the window and one real click on its blank page, as a user
        would give them (no window manager here): only then do keys reach the focused element."""
        ambiente = dict(os.environ, DISPLAY=Schermo())
        finestra = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid)],
            env=ambiente, capture_output=True, text=True, check=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", finestra, "mousemove", "--window",
                        finestra, "1000", "700", "click", "1"], env=ambiente, check=True)

    def emula(self, dispositivo, densita=None):
        larghezza, altezza, proprio, mobile = DISPOSITIVI[dispositivo]
        if mobile:
            raise SoloChromium(f"a mobile device: {dispositivo}")
        self.comando("vista", larghezza=larghezza, altezza=altezza, densita=densita or proprio)

    def prima(self, codice):
        return self.comando("prima", codice=codice)

    def togli_prima(self, identificatore):
        self.comando("togliPrima", identificatore=identificatore)

    def ripulisci(self):
        self.comando("vai", indirizzo="about:blank")
        self.comando("errori")
        self.fuoco()

    def errori_console(self):
        return self.comando("errori")

    def chiudi(self):
        try:
            self.comando("chiudi")
        except (RuntimeError, OSError):
            pass  # the bridge has gone already; its Firefox went with it
        finally:
            with contextlib.suppress(OSError):
                self.ponte.stdin.close()
            try:
                self.ponte.wait(30)
            except subprocess.TimeoutExpired:
                pass
            finally:
                if self.ponte.poll() is None:  # puppeteer closes Firefox on SIGTERM
                    self.ponte.terminate()


class WebKit:
    """WebKitGTK's MiniBrowser on this process's X server. Its language is the process's
    locale (LANG), its minimum font size a setting of its configuration file. WebKitWebDriver
    has no console log to read: here a fault in the page shows only as what it breaks. The
    browser's own messages go to the driver's log, where a crash of its web process shows."""

    def __init__(self, lingua, carattere_minimo):
        self.cartella = tempfile.mkdtemp(prefix="bilurna-webkit-")
        self.registro = pathlib.Path(self.cartella) / "webkitwebdriver.log"
        self.letto = 0
        opzioni = webdriver.WebKitGTKOptions()
        opzioni.binary_location = MINIBROWSER
        opzioni.add_argument("--automation")
        if carattere_minimo:
            configurazione = pathlib.Path(self.cartella) / "minibrowser.ini"
            configurazione.write_text(f"[websettings]\nminimum-font-size={carattere_minimo}\n")
            opzioni.add_argument(f"--config={configurazione}")
        locale = "C.UTF-8" if lingua == "C" else lingua.replace("-", "_") + ".UTF-8"
        prima = {n: os.environ.get(n) for n in ("DISPLAY", "LANG", "LC_ALL", "LANGUAGE")}
        os.environ.update(DISPLAY=Schermo(), LANG=locale)
        os.environ.pop("LC_ALL", None)
        os.environ.pop("LANGUAGE", None)
        try:
            with AvvioDeiDriver():  # the driver's port, then its browser's
                self.driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER,
                                                  options=opzioni,
                                                  service_log_path=str(self.registro))
        finally:
            for nome, valore in prima.items():
                if valore is None:
                    os.environ.pop(nome, None)
                else:
                    os.environ[nome] = valore
        # A fresh window may have no page to run a script in yet (the first emulation's).
        self.driver.get("about:blank")

    def emula(self, dispositivo, densita=None):
        larghezza, altezza, proprio, mobile = DISPOSITIVI[dispositivo]
        if mobile or (densita or proprio) != 1:
            raise SoloChromium(f"a device WebKit's window cannot be: {dispositivo}, {densita}")
        # The window holds the browser's own bar too: its height is taken from what is left.
        self.driver.set_window_rect(width=larghezza, height=altezza)
        vista = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_rect(width=2 * larghezza - vista[0],
                                    height=2 * altezza - vista[1])

    def prima(self, codice):
        raise SoloChromium("a script before the page's own")

    def ripulisci(self):
        self.caduto()  # what a passed test's page did is not the next one's
        self.driver.get("about:blank")

    def errori_console(self):
        return []

    def caduto(self):
        """Whether the browser has logged its web process's crash since the last look."""
        with contextlib.suppress(OSError), open(self.registro, "rb") as registro:
            registro.seek(self.letto)
            nuovo = registro.read()
            self.letto += len(nuovo)
            return b"WebProcess CRASHED" in nuovo
        return False

    def chiudi(self):
        try:
            if self.caduto():
                CADUTE_DEL_MOTORE.append("WebKit's web process crashed")
            self.driver.quit()
        finally:
            shutil.rmtree(self.cartella, ignore_errors=True)


MOTORI = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
# The engine's own crashes seen by the browsers closed during the test running now.
CADUTE_DEL_MOTORE = []
# The origins of this process's servers since its browsers were last cleaned.
ORIGINI_SERVITE = []
# Browsers waiting for their next test, by language and minimum font size.
_liberi = {}


def PrendiBrowser(lingua, carattere_minimo, proprio):
    """A browser of that language and minimum font size: a waiting one, or a new one; a fresh
    one when the test must have its own."""
    motore = MOTORI[MOTORE]
    chiave = (None if getattr(motore, "lingua_per_pagina", False) else lingua, carattere_minimo)
    if not proprio and _liberi.get(chiave):
        return chiave, _liberi[chiave].pop()
    return chiave, motore(lingua, carattere_minimo)


def LasciaBrowser(chiave, browser, riusabile):
    if riusabile:
        try:
            browser.ripulisci()
            _liberi.setdefault(chiave, []).append(browser)
            return
        except Exception:  # noqa: BLE001 - a browser that cannot be cleaned is closed
            traceback.print_exc()
    browser.chiudi()


def ChiudiTutti():
    for liberi in _liberi.values():
        while liberi:
            with contextlib.suppress(Exception):
                liberi.pop().chiudi()
    FermaSchermo()


class Pagina:
    """The page loaded in a browser, in a language, on a device (at a device-pixel ratio), with
    the browser's minimum font size; `prima` runs before the page's own scripts. In Firefox
    and WebKit a page on a server (`indirizzo` over HTTP) gets a browser of its own; Chromium
    clears the servers' data before its next test."""

    def __init__(self, lingua="it-IT", densita=None, indirizzo=None, dispositivo="finestra",
                 pronta=None, carattere_minimo=None, prima=None):
        self.proprio = MOTORE != "chromium" and bool(indirizzo) and \
            not indirizzo.startswith("file:")
        self.chiave, self.browser = PrendiBrowser(lingua, carattere_minimo, self.proprio)
        self.driver = self.browser.driver
        self.prime = []
        self.riusabile = False
        try:
            self.driver.set_script_timeout(120)
            if hasattr(self.browser, "lingua"):
                self.browser.lingua(lingua)
            self.emula(dispositivo, densita)
            if prima:
                self.prime.append(self.browser.prima(prima))
            self.driver.get(indirizzo or INDICE.as_uri())
            self.attendi(lambda d: d.execute_script(pronta or
                "return globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null"),
                120)
        except BaseException:
            self.chiudi()
            raise

    def emula(self, dispositivo, densita=None):
        self.browser.emula(dispositivo, densita)

    def chiudi(self):
        """The browser waits for the next test, after a test that passed; otherwise it goes."""
        riusabile = self.riusabile and not self.proprio
        try:
            for identificatore in self.prime:
                self.browser.togli_prima(identificatore)
        except Exception:  # noqa: BLE001 - then it is not used again
            riusabile = False
        LasciaBrowser(self.chiave, self.browser, riusabile)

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

    def fotogrammi(self):
        return self.js("return BilurnaMisure.fotogrammi")

    def attendi_fotogrammi(self, quanti, secondi=15):
        """Until the page has drawn `quanti` more frames: what its timers were to do meanwhile
        is done."""
        fine = self.fotogrammi() + quanti
        self.attendi(lambda d: self.fotogrammi() >= fine, secondi)

    def errori_console(self):
        return self.browser.errori_console()


@contextlib.contextmanager
def pagina(console=True, **opzioni):
    """The page, checked for errors in the console at the end unless console is False."""
    p = Pagina(**opzioni)
    try:
        yield p
        errori = p.errori_console()
        assert not console or not errori, f"console errors: {errori}"
        p.riusabile = True
    finally:
        p.chiudi()


class Server:
    """A folder (the site's by default) on a local HTTP server, as any static web server would
    serve it: with Last-Modified and no Cache-Control, so the browser caches by its own guess,
    and with the given headers on every file."""

    def __init__(self, intestazioni=None, cartella=None):
        richieste = self.richieste = []  # (path, status) of every request, in order

        class Gestore(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *argomenti):
                pass

            def log_request(self, codice="-", dimensione="-"):
                richieste.append((self.path, int(codice)))

            def end_headers(self):
                for nome, valore in (intestazioni or {}).items():
                    self.send_header(nome, valore)
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Gestore, directory=str(cartella or SITO)))
        self.filo = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.filo.start()
        self.origine = f"http://127.0.0.1:{self.server.server_address[1]}"
        ORIGINI_SERVITE.append(self.origine)
        self.indirizzo = f"{self.origine}/index.html"

    def ferma(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


TEST = {}
# The tests that also run in Firefox and WebKit; the others need Chromium's DevTools (devices,
# touch, pinch-zoom, held keys, the accessibility tree) or check what the engines share.
OGNI_MOTORE = set()


def test(funzione):
    TEST[funzione.__name__] = funzione
    return funzione


def ogni_motore(funzione):
    OGNI_MOTORE.add(funzione.__name__)
    return funzione


@test
@ogni_motore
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
@ogni_motore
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
        # The captions' size by the rule the desktop follows: the desktop's 10 px.
        dimensione = p.js("return getComputedStyle(document.getElementById('Label1')).fontSize")
        assert dimensione == "10px", dimensione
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
@ogni_motore
def avvio_e_arresto():
    with pagina() as p:
        assert p.testo("Button1") == "Ferma il sistema"
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)
        p.el("Button1").click()
        assert p.testo("Button1") == "Avvia il sistema"
        # The bodies' clocks stopped, then the frame after their last tick.
        p.attendi(lambda d: sorted(p.js("return Object.values(BilurnaMisure.orologi)")) ==
                  [0, 0, 500])
        p.attendi_fotogrammi(1)
        fermo = p.scena()
        p.attendi_fotogrammi(2)  # two frames of the stopped system
        assert p.scena() == fermo
        p.el("Button1").click()
        assert p.testo("Button1") == "Ferma il sistema"
        p.attendi(lambda d: p.scena() != fermo)


# Holds the module's start until the test lets it go: the page's factory, Bilurna, waits for
# BilurnaRilascia().
MODULO_TRATTENUTO = """
let fabbrica = null;
Object.defineProperty(globalThis, 'Bilurna', {
    configurable: true,
    get() {
        return fabbrica && ((opzioni) => new Promise((via) => {
            globalThis.BilurnaRilascia = via;
        }).then(() => fabbrica(opzioni)));
    },
    set(valore) { fabbrica = valore; },
});
"""


@test
def finestra_prima_del_modulo():
    """Before the module is ready the page shows the whole window, laid out as it will stay,
    the first field focused and selected; a click then is carried out once the module is
    ready, not lost."""
    pronta = "return typeof globalThis.BilurnaRilascia === 'function'"
    with pagina(prima=MODULO_TRATTENUTO, pronta=pronta) as p:
        luoghi = """return [...document.querySelectorAll('#Form1, #Form1 *')]
            .filter((e) => e.getClientRects().length)
            .map((e) => { const r = e.getBoundingClientRect();
                          return [e.id, r.left, r.top, r.width, r.height]; });"""
        prima = p.js(luoghi)
        assert {"Image3", "DatiIniziali", "Edit1", "Edit9", "Button1", "Button4"} <= \
            {r[0] for r in prima}, prima
        assert p.testo("Button1") == "Ferma il sistema"
        assert p.js("return document.getElementById('Edit1').value") == "300"
        # The empty scene in the window's colour; a screenshot, as the canvas itself is blank.
        sfondo = p.js("return BilurnaProgetto.colori.clInactiveBorder")
        atteso = tuple(int(sfondo[i:i + 2], 16) for i in (1, 3, 5))
        centro = p.js("""const r = document.getElementById('Image3').getBoundingClientRect();
                         return [r.left + r.width / 2, r.top + r.height / 2];""")
        schermo = p.driver.get_screenshot_as_png()
        assert pixel_di(schermo, *centro) == atteso, (pixel_di(schermo, *centro), atteso)
        assert p.js("return document.activeElement.id") == "Edit1"
        assert p.js("return globalThis.BilurnaModulo") is None
        p.el("Button1").click()  # stop, before the module is there
        p.js("BilurnaRilascia()")
        p.attendi(lambda d: p.js(PRONTA))
        assert p.testo("Button1") == "Avvia il sistema"
        periodi = lambda: sorted(p.js("return Object.values(BilurnaMisure.orologi)"))
        p.attendi(lambda d: periodi() == [0, 0, 500])
        assert p.js(luoghi) == prima  # nothing moved when the module took over


@test
@ogni_motore
def periodi_degli_orologi():
    """The browser's timers: three of 30 ms while running; 500 ms for the frames when stopped."""
    with pagina() as p:
        periodi = lambda: sorted(p.js("return Object.values(BilurnaMisure.orologi)"))
        assert periodi() == [30, 30, 30], periodi()
        p.el("Button1").click()
        # Each body's clock fires once more, moves nothing and stops.
        p.attendi(lambda d: periodi() == [0, 0, 500])
        p.el("Button1").click()
        assert periodi() == [30, 30, 30], periodi()


@test
@ogni_motore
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
@ogni_motore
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
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.js("return document.activeElement.id") == "Button1"
        # Space closes it as well, and a click.
        p.el("Button1").click()
        p.el("Button1").click()
        assert p.rapporto_aperto()
        p.driver.switch_to.active_element.send_keys(Keys.SPACE)
        p.attendi(lambda d: not p.rapporto_aperto())
        p.el("Button1").click()
        p.el("Button1").click()
        p.el("RapportoOk").click()
        p.attendi(lambda d: not p.rapporto_aperto())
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


def prova_separatore(p, accettato, rifiutato):
    """The last field takes `accettato` and reports `rifiutato`."""
    for testo, buono in ((accettato, True), (rifiutato, False)):
        p.scrivi("Edit9", testo)
        p.el("Button1").click()
        p.el("Button1").click()
        assert p.rapporto_aperto() != buono, (p.js("return navigator.languages"), testo)
        if not buono:
            assert p.testo("RapportoTesto") == \
                f"'{testo}' is not a valid floating point value."
            p.el("RapportoOk").click()


def separatori(lingua, accettato, rifiutato):
    with pagina(lingua=lingua) as p:
        assert p.js("return navigator.language") == lingua
        prova_separatore(p, accettato, rifiutato)


@test
@ogni_motore
def separatore_italiano():
    separatori("it-IT", "0,5", "0.5")


@test
@ogni_motore
def separatore_inglese():
    separatori("en-US", "0.5", "0,5")


@test
def separatore_arabo():
    separatori("ar-EG", "0\u066b5", "0,5")


# The browser's languages as given, before the page's scripts read them.
LINGUE_DATE = """
    Object.defineProperty(Navigator.prototype, 'language', { get: () => %s });
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => Object.freeze(%s) });"""
# Started, or saying in its one line why not.
AVVIATA_O_NO = ("return (globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null) || "
                "document.getElementById('Avviso').getClientRects().length > 0")


@test
@ogni_motore
def etichette_di_lingua():
    """A language tag the browser's Intl refuses: the separator comes from the browser's next
    language, or is "." when none is left, and the page starts."""
    if MOTORE == "webkit":
        # WebKit takes its language from the locale: under C.UTF-8 it is "C", and alone.
        with pagina(lingua="C", pronta=AVVIATA_O_NO) as p:
            assert p.js("return [navigator.language, ...navigator.languages]") == ["C", "C"]
            assert not p.js("return document.getElementById('Avviso').getClientRects().length")
            prova_separatore(p, "0.5", "0,5")
        return
    # A tag alone: "."; each tag before Italian: Italian's ",".
    casi = [("C", [], "0.5", "0,5")] + [(etichetta, ["it-IT"], "0,5", "0.5") for etichetta in
                                         ("C", "", "x-invalid", "en_US", "C.UTF-8")]
    for etichetta, seguenti, accettato, rifiutato in casi:
        lingue = LINGUE_DATE % (json.dumps(etichetta), json.dumps([etichetta] + seguenti))
        with pagina(prima=lingue, pronta=AVVIATA_O_NO) as p:
            try:
                assert p.js("return navigator.language") == etichetta
                avviso = p.js("return document.getElementById('Avviso').getClientRects().length"
                              " ? document.getElementById('Avviso').innerText : ''")
                assert not avviso, avviso
                prova_separatore(p, accettato, rifiutato)
            except AssertionError as errore:
                raise AssertionError(f"{etichetta!r} then {seguenti}: {errore}") from errore


@test
@ogni_motore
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


def controlla_ordine_di_tabulazione(p):
    """Tab from the first field visits the controls in the designed order."""
    atteso = [c["nome"] for c in sorted(
        (c for c in p.progetto()["controlli"] if c["tabOrder"] >= 0),
        key=lambda c: c["tabOrder"])]
    visti = [p.js("return document.activeElement.id")]
    for _ in range(len(atteso) - 1):
        p.driver.switch_to.active_element.send_keys(Keys.TAB)
        visti.append(p.js("return document.activeElement.id"))
    assert visti == atteso, visti


@test
def ordine_di_tabulazione():
    with pagina() as p:
        controlla_ordine_di_tabulazione(p)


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
        # The full keyboard on touch screens: the numeric ones lack a minus or a comma.
        assert p.js("return [...document.querySelectorAll('input')]"
                    ".every(e => e.inputMode === 'text')")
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
def densita_doppia():
    with pagina(densita=2) as p:
        assert p.js("return window.devicePixelRatio") == 2
        assert p.scena()[:2] == [1000, 1000]


@test
def zoom_durante_la_corsa():
    """A new pixel ratio while running: the scene's bitmap follows it at the next frame."""
    with pagina() as p:
        assert p.scena()[:2] == [500, 500]
        for densita, lato in ((2, 1000), (1.5, 1000), (1, 500)):
            p.emula("finestra", densita)
            p.attendi(lambda d: p.scena()[:2] == [lato, lato])
            assert p.js("return document.getElementById('Image3').getBoundingClientRect()"
                        ".width") == 500


@test
def densita_frazionarie_e_tetto():
    """A fractional ratio is drawn at the next whole one, from the start or reached while
    running; beyond the largest ratio the bitmap stays and the browser enlarges it."""
    for iniziale, lato in ((1.25, 1000), (1.5, 1000), (8, 1000)):
        with pagina(densita=iniziale) as p:
            assert p.scena()[:2] == [lato, lato], (iniziale, p.scena())
            for densita, lato in ((2, 1000), (1.25, 1000), (3, 1000), (1, 500)):
                p.emula("finestra", densita)
                p.attendi(lambda d: p.scena()[:2] == [lato, lato])
        # A pinch-zoom enlarges the scene on the screen: it is drawn finer, up to the same cap.
    with pagina() as p:
        p.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
        p.attendi(lambda d: p.scena()[:2] == [1000, 1000])


@test
def guasto_ricorrente():
    """A fault at every frame is reported once, one dialog at a time, and the page goes on."""
    with pagina() as p:
        p.js("BilurnaMisure.rapporti = 0")
        p.scrivi("Edit7", "-3")  # the masses sum to zero: the centre of mass faults
        p.el("Button1").click()
        p.el("Button1").click()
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


# Where every visible control, caption and the scene are, on the page; and whether the captions
# fit their boxes: a label's text inside its own box, a button's inside its border.
GEOMETRIA = """
    const rett = (e) => { const r = e.getBoundingClientRect();
        return [e.id, r.left, r.top, r.right, r.bottom]; };
    const visibili = [...document.querySelectorAll('#Form1 *')]
        .filter(e => e.id && e.getClientRects().length > 0);
    const form1 = document.getElementById('Form1');
    const s = parseFloat(getComputedStyle(form1).getPropertyValue('--s'));
    const fuori = visibili.filter(e => {
        if (e.tagName === 'BUTTON') {
            const r = document.createRange(); r.selectNodeContents(e);
            return r.getBoundingClientRect().width > e.clientWidth;
        }
        return e.tagName !== 'INPUT' && e.tagName !== 'CANVAS' && e.scrollWidth > e.clientWidth;
    }).map(e => e.id);
    const caratteri = visibili.filter(e => e.tagName !== 'CANVAS' && e.id !== 'DatiIniziali')
        .map(e => [e.id, parseFloat(getComputedStyle(e).fontSize)]);
    const vv = visualViewport;
    return {
        s, fuori, caratteri,
        stretta: document.documentElement.classList.contains('stretta'),
        nelGruppo: [...document.querySelectorAll('#DatiIniziali > *')]
            .filter(e => e.getClientRects().length > 0).map(rett),
        pezzi: visibili.filter(e => e.parentElement === form1).map(rett),
        form1: rett(form1),
        vista: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        pagina: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        scorri: [scrollX, scrollY],
    };"""


def sovrapposti(rettangoli):
    """The pairs of rectangles that overlap by more than half a pixel."""
    coppie = []
    for i, a in enumerate(rettangoli):
        for b in rettangoli[i + 1:]:
            if a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5 and a[2] < b[4] - 0.5 and b[2] < a[4] - 0.5:
                coppie.append((a, b))
    return coppie


def controlla_disposizione(p, minimo, stretta):
    """The window whole or in the narrow arrangement, nothing overlapping, every caption inside
    its box and at least `minimo` CSS px, every control reachable by scrolling down only."""
    g = p.js(GEOMETRIA)
    assert g["stretta"] == stretta, g
    # The page around the window unlike the scene's colour: the box's walls are seen.
    pagina, sfondo = p.js("return [getComputedStyle(document.body).backgroundColor,"
                          "getComputedStyle(document.documentElement).getPropertyValue("
                          "'--clInactiveBorder')]")
    rgb = "rgb(" + ", ".join(str(int(sfondo.strip()[i:i + 2], 16)) for i in (1, 3, 5)) + ")"
    assert pagina != rgb, (pagina, rgb)
    assert not g["fuori"], g["fuori"]
    assert not sovrapposti(g["nelGruppo"]), sovrapposti(g["nelGruppo"])
    assert not sovrapposti(g["pezzi"]), sovrapposti(g["pezzi"])
    piccoli = [c for c in g["caratteri"] if c[1] < minimo - 0.01]
    assert not piccoli, piccoli
    larghezza, altezza = g["vista"]
    assert g["pagina"][0] <= larghezza, g  # never scrolled sideways
    scena = next(r for r in g["pezzi"] if r[0] == "Image3")
    if stretta:
        # The scene whole on the screen, as large as it fits; the rest below it.
        lato = scena[3] - scena[1]
        assert scena[1] >= 0 and scena[3] <= larghezza and scena[4] <= altezza, (scena, g)
        assert lato >= min(larghezza, altezza) - 17, (lato, g)
        gruppo = next(r for r in g["pezzi"] if r[0] == "DatiIniziali")
        assert gruppo[2] >= scena[4], (gruppo, scena)
    else:
        # The whole window on the screen, as large as it fits.
        f = g["form1"]
        assert f[1] >= 0 and f[2] >= 0 and f[3] <= larghezza and f[4] <= altezza, g
        assert f[3] - f[1] >= larghezza - 17 or f[4] - f[2] >= altezza - 17, g
        assert g["pagina"] == g["vista"], g  # nothing to scroll
    # Every control can be brought into view and is the one there.
    for nome in p.js("return [...document.querySelectorAll('#Form1 input, #Form1 button')]"
                     ".map(e => e.id)"):
        assert p.js("""const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const r = e.getBoundingClientRect();
            const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            return r.top >= -1 && r.bottom <= innerHeight + 1
                && document.elementFromPoint(x, y) === e;
            """, nome), nome
    p.js("scrollTo(0, 0)")
    return g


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
    assert p.testo("RapportoTesto") == "'abc' is not a valid floating point value."
    assert p.js("return document.activeElement.id") == "RapportoOk"
    p.driver.switch_to.active_element.send_keys(Keys.ENTER)
    p.attendi(lambda d: not p.rapporto_aperto())
    assert p.js("return document.activeElement.id") == "Button1"
    assert p.js("return [scrollX, scrollY]") == vista


@test
def dispositivi():
    """Phones in both orientations, a tablet, a whiteboard at ratios 1 and 2: the whole window
    as large as it fits, or on phones the narrow arrangement; with the panel shown too."""
    for dispositivo, stretta in (("telefono", True), ("telefono-orizzontale", True),
                                 ("tablet", False), ("lavagna", False), ("lavagna-x2", False)):
        with pagina(dispositivo=dispositivo) as p:
            try:
                controlla_disposizione(p, 9, stretta)
                p.js("document.getElementById('Button4').click()")
                assert not p.js("return document.getElementById('Label6').hidden")
                g = controlla_disposizione(p, 9, stretta)
                controlla_rapporto(p)
                # Each shows the scene over more than 500 device pixels: drawn at a ratio of 2,
                # the largest.
                assert p.scena()[:2] == [1000, 1000], (g, p.scena())
            except AssertionError as errore:
                raise AssertionError(f"{dispositivo}: {errore}") from errore


@test
def ordine_di_tabulazione_sul_telefono():
    """The narrow arrangement keeps the designed tab order."""
    with pagina(dispositivo="telefono") as p:
        controlla_ordine_di_tabulazione(p)


@test
@ogni_motore
def carattere_minimo():
    """The browser's minimum font size: every caption at least that large, nothing overlapping;
    the window scales up, or takes the narrow arrangement where it would not fit."""
    for minimo, dispositivo, stretta in ((14, "schermo", False), (24, "schermo", True),
                                         (24, "lavagna", True), (14, "finestra", True)):
        with pagina(dispositivo=dispositivo, carattere_minimo=minimo) as p:
            try:
                controlla_disposizione(p, minimo, stretta)
                p.js("document.getElementById('Button4').click()")
                controlla_disposizione(p, minimo, stretta)
            except AssertionError as errore:
                raise AssertionError(f"{minimo} px, {dispositivo}: {errore}") from errore


@test
def rotazione_durante_la_corsa():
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


@test
def rapporto_con_lo_zoom():
    """Pinch-zoomed in on a phone and scrolled: the report in the middle of what is seen."""
    with pagina(dispositivo="telefono") as p:
        p.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2.5})
        p.attendi(lambda d: p.js("return visualViewport.scale") == 2.5)
        controlla_rapporto(p)


@test
def tasto_tenuto():
    """Enter held on "Avvia il sistema" with a bad field: its auto-repeat does not close the
    report it opened; a new press does. A held Space neither."""
    def tasto(tipo, nome, ripetuto=False):
        codici = {"Enter": (13, "\r"), " ": (32, " ")}
        codice, testo = codici[nome]
        evento = {"type": tipo, "key": nome, "code": "Enter" if nome == "Enter" else "Space",
                  "windowsVirtualKeyCode": codice, "autoRepeat": ripetuto}
        if tipo == "keyDown":
            evento["text"] = testo
        p.driver.execute_cdp_cmd("Input.dispatchKeyEvent", evento)

    with pagina() as p:
        p.el("Button1").click()  # stop
        p.scrivi("Edit1", "abc")
        p.js("document.getElementById('Button1').focus()")
        tasto("keyDown", "Enter")
        assert p.rapporto_aperto()
        for _ in range(5):
            tasto("keyDown", "Enter", ripetuto=True)
        p.attendi_fotogrammi(1)
        assert p.rapporto_aperto()
        for _ in range(3):
            tasto("keyDown", " ", ripetuto=True)
        tasto("keyUp", " ")
        tasto("keyUp", "Enter")
        p.attendi_fotogrammi(1)
        assert p.rapporto_aperto()
        tasto("keyDown", "Enter")
        tasto("keyUp", "Enter")
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.js("return document.activeElement.id") == "Button1"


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
    assert p.testo("RapportoTesto") == "'abc' is not a valid floating point value."


@test
@ogni_motore
def escape_come_ok():
    """Escape closes a report as "OK" does: the focus goes back, the next waiting report opens."""
    with pagina() as p:
        due_rapporti(p)
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: p.testo("RapportoTesto") ==
                  "'xyz' is not a valid floating point value.")
        assert p.rapporto_aperto()
        assert p.js("return document.activeElement.id") == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.js("return document.activeElement.id") == "Button1"


@test
def senza_dialog():
    """A browser without <dialog>: one line says so, the reports show in the page's own box,
    whole in the viewport, and the queue goes on (Escape and "OK")."""
    togli = """for (const n of ['showModal', 'show', 'close']) {
        delete HTMLDialogElement.prototype[n]; }"""
    with pagina(prima=togli) as p:
        assert p.js("return typeof document.getElementById('Rapporto').showModal") == "undefined"
        avviso = p.js("return document.getElementById('Avviso').innerText")
        assert avviso.startswith("Questo browser non ha le finestre di dialogo"), avviso
        due_rapporti(p)
        r = p.js("return document.getElementById('Rapporto').getBoundingClientRect().toJSON()")
        assert r["left"] >= 0 and r["right"] <= 730 and r["top"] >= 0 and r["bottom"] <= 540, r
        assert p.js("return document.activeElement.id") == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.TAB)  # the focus stays in the report
        assert p.js("return document.activeElement.id") == "RapportoOk"
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        p.attendi(lambda d: p.testo("RapportoTesto") ==
                  "'xyz' is not a valid floating point value.")
        p.el("RapportoOk").click()
        assert not p.rapporto_aperto()
        assert not p.js("return document.getElementById('Rapporto').getClientRects().length")
        assert p.js("return document.activeElement.id") == "Button1"


def avviso_solo(p, inizio):
    """The page shows one line, beginning so, and nothing of the window."""
    p.attendi(lambda d: p.js("return document.getElementById('Avviso').innerText")
              .startswith(inizio), 10)
    assert p.js("return document.getElementById('Avviso').getClientRects().length") == 1
    assert p.js("return document.getElementById('Form1').getClientRects().length") == 0


@test
def index_da_solo():
    """index.html opened without its folder: one line says what is missing and what to do."""
    with tempfile.TemporaryDirectory() as cartella:
        shutil.copy(INDICE, cartella)
        indirizzo = (pathlib.Path(cartella) / "index.html").as_uri()
        with pagina(indirizzo=indirizzo, pronta="return document.readyState === 'complete'",
                    console=False) as p:
            avviso_solo(p, "Mancano i file di Bilurna accanto a index.html")


@test
def politica_dei_contenuti():
    """A server whose Content-Security-Policy refuses WebAssembly: one line says so and names
    the policy to allow; with that policy the page runs."""
    rigida = Server({"Content-Security-Policy": "default-src 'self'"})
    try:
        with pagina(indirizzo=rigida.indirizzo, console=False,
                    pronta="return document.readyState === 'complete'") as p:
            avviso_solo(p, "Il server vieta WebAssembly")
            assert "'wasm-unsafe-eval'" in p.js("return document.getElementById('Avviso')"
                                                ".innerText")
    finally:
        rigida.ferma()
    consigliata = Server({"Content-Security-Policy": "default-src 'self'; "
                          "script-src 'self' 'wasm-unsafe-eval'; connect-src 'self' data:"})
    try:
        with pagina(indirizzo=consigliata.indirizzo) as p:
            assert not p.js("return document.getElementById('Avviso').getClientRects().length")
            assert p.scena()[:2] == [500, 500]
    finally:
        consigliata.ferma()


@test
@ogni_motore
def servito_via_http():
    """Served: installable (manifest, service worker), and it starts again with the server gone."""
    server = Server()
    try:
        with pagina(indirizzo=server.indirizzo) as p:
            assert p.js("return document.querySelector('link[rel=manifest]') !== null")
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


@test
def ogni_file_una_volta():
    """A first visit over HTTP, the service worker's precache included, takes each file's body
    from the server once (index.html's second request, the worker's, is answered "not
    modified"), and never the module's base64 copy, which only a page opened from disk loads."""
    server = Server()
    try:
        with pagina(indirizzo=server.indirizzo) as p:
            attendi_lavoratore(p)
        corpi = collections.Counter(percorso.split("?")[0] for percorso, codice
                                    in server.richieste if codice == 200)
        assert {"/bilurna.wasm", "/pagina.js", "/caratteri.js", "/progetto.js", "/sw.js"} <= \
            set(corpi), corpi
        assert not {f: n for f, n in corpi.items() if n > 1}, corpi
        assert ("/index.html", 304) in server.richieste, server.richieste
        assert "/bilurna-wasm.js" not in corpi, corpi
    finally:
        server.ferma()


@test
def modulo_dopo_la_prima_pittura():
    """Served, the module's WebAssembly is fetched only once the window has been painted, so
    that on a slow network its bytes do not hold the window back."""
    server = Server()
    try:
        with pagina(indirizzo=server.indirizzo) as p:
            pittura, richiesta = p.js("""
                const pittura = performance.getEntriesByName('first-contentful-paint')[0];
                const wasm = performance.getEntriesByType('resource')
                    .find((voce) => voce.name.includes('/bilurna.wasm'));
                return [pittura && pittura.startTime, wasm && wasm.fetchStart];""")
            assert pittura is not None and richiesta is not None, (pittura, richiesta)
            assert richiesta >= pittura, (pittura, richiesta)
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
    As the build writes them, index.html loads that file at an address with its new revision,
    and the worker's list has that address and index.html's new revision."""
    pagina_js = copia / "pagina.js"
    vecchio = pagina_js.read_bytes()
    nuovo = vecchio + b"\nglobalThis.BilurnaVersione = 'B';\n"
    pagina_js.write_bytes(nuovo)
    indice = copia / "index.html"
    html_vecchio = indice.read_bytes()
    prima, dopo = (f"pagina.js?v={hashlib.md5(v).hexdigest()[:12]}" for v in (vecchio, nuovo))
    assert prima.encode() in html_vecchio, "index.html loads pagina.js at its revision"
    html_nuovo = html_vecchio.replace(prima.encode(), dopo.encode())
    indice.write_bytes(html_nuovo)
    sw = copia / "sw.js"
    testo = sw.read_text()
    for vecchia, nuova in ((f'url:"{prima}",revision:null', f'url:"{dopo}",revision:null'),
                           (f'url:"index.html",revision:"{hashlib.md5(html_vecchio).hexdigest()}"',
                            f'url:"index.html",revision:"{hashlib.md5(html_nuovo).hexdigest()}"')):
        assert vecchia in testo, f"the worker lists {vecchia}"
        testo = testo.replace(vecchia, nuova)
    sw.write_text(testo)


@test
def aggiornamento_senza_cache_control():
    """A new version on a server that sends no Cache-Control: once the worker has updated, the
    next opening runs it. Version A was put there a month ago, so the browser's own cache holds
    its files as fresh for days. Another app's cache on the origin is left alone."""
    with tempfile.TemporaryDirectory(prefix="bilurna-server-") as radice:
        copia = copia_del_sito(pathlib.Path(radice), "bilurna", giorni=30)
        server = Server(cartella=radice)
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
        server = Server(cartella=radice)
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
@ogni_motore
def pagina_degli_utenti():
    """The folder users get has no measuring hooks, and its page runs all the same: drawn,
    started and stopped, its report shown."""
    assert UTENTI is not None, "no --utenti folder given: the page users get was not tried"
    assert not (UTENTI / "misure.js").exists()
    assert "misure.js" not in (UTENTI / "index.html").read_text()
    pronta = "return globalThis.BilurnaModulo !== undefined"
    with pagina(indirizzo=(UTENTI / "index.html").as_uri(), pronta=pronta) as p:
        assert p.js("return typeof BilurnaMisure") == "undefined"
        p.attendi(lambda d: p.scena()[:2] == [500, 500])
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)  # it moves
        p.scrivi("Edit1", "abc")
        p.el("Button1").click()  # stopped
        p.el("Button1").click()  # started again: the bad field is reported
        p.attendi(lambda d: p.rapporto_aperto())
        assert "'abc' is not a valid floating point value." in p.testo("RapportoTesto")


@test
@ogni_motore
def impronte_nel_browser():
    """The pinned determinism runs and the table of frames, inside the browser."""
    # A run that was asked for and not made is a failure, never a pass.
    assert PROVE is not None, "no --prove page given: the runs inside the browser were not made"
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


# A larger view, text spacing, forced colours, the focus, the audits, printing.

def ctrl(p, tasto, codice, volte=1, maiuscolo=False):
    """Ctrl with a key, as the keyboard sends it."""
    virtuale = {"Equal": 187, "Minus": 189, "Digit0": 48}[codice]
    for _ in range(volte):
        for tipo in ("keyDown", "keyUp"):
            p.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": tipo, "modifiers": 2 | (8 if maiuscolo else 0), "key": tasto,
                "code": codice, "windowsVirtualKeyCode": virtuale})


def mouse(p, tipo, x, y, **altro):
    p.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": tipo, "x": x, "y": y, **altro})


# The window's size on the page, each caption's size in device pixels, the scene's bitmap, and
# how far the page scrolls.
VISTA = """
    const f = document.getElementById('Form1').getBoundingClientRect();
    const caratteri = {};
    for (const e of document.querySelectorAll('#Form1 .etichetta, #Form1 .pulsante')) {
        if (e.getClientRects().length > 0) {
            caratteri[e.id] = parseFloat(getComputedStyle(e).fontSize) * devicePixelRatio;
        }
    }
    return {
        larghezza: f.width, caratteri, bitmap: document.getElementById('Image3').width,
        pagina: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        vista: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        scorri: [scrollX, scrollY],
        stretta: document.documentElement.classList.contains('stretta'),
    };"""


def in_vista(p, nome):
    """Whether as much of an element as fits lies in what the user sees."""
    return p.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
        const v = visualViewport;
        const x = Math.min(r.right, v.offsetLeft + v.width) - Math.max(r.left, v.offsetLeft);
        const y = Math.min(r.bottom, v.offsetTop + v.height) - Math.max(r.top, v.offsetTop);
        return x >= Math.min(r.width, v.width) - 1 && y >= Math.min(r.height, v.height) - 1;""",
                nome)


@test
def ingrandimento():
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
        assert p.js("return document.activeElement.id") == "Edit1"  # a grab takes no focus
        # Tab brings each control into the view.
        p.js("document.getElementById('Edit1').focus()")
        for _ in range(12):
            p.driver.switch_to.active_element.send_keys(Keys.TAB)
            nome = p.js("return document.activeElement.id")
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


# The four overrides of WCAG 1.4.12, as a reading aid's style sheet sets them.
SPAZIATURA = """
    const foglio = new CSSStyleSheet();
    foglio.replaceSync(`* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
        word-spacing: 0.16em !important } p { margin-bottom: 2em !important }`);
    document.adoptedStyleSheets = [foglio];"""

# The texts as drawn: each caption's lines (a label's, a button's) and each field's box.
TESTI = """
    const testi = [];
    for (const e of document.querySelectorAll('#Form1 .etichetta, #Form1 .pulsante, #Form1 .campo')) {
        if (e.getClientRects().length === 0) continue;
        const b = e.getBoundingClientRect();
        let r = b;
        if (e.tagName !== 'INPUT') {
            const intervallo = document.createRange();
            intervallo.selectNodeContents(e);
            r = intervallo.getBoundingClientRect();
        }
        testi.push([e.id, r.left, r.top, r.right, r.bottom, e.tagName === 'BUTTON'
            && (r.left < b.left || r.right > b.right || r.top < b.top || r.bottom > b.bottom)]);
    }
    return testi;"""


def controlla_testi(p):
    testi = p.js(TESTI)
    assert not [t for t in testi if t[5]], [t for t in testi if t[5]]  # inside its button
    assert not sovrapposti(testi), sovrapposti(testi)


@test
def spaziatura_del_testo():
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


def png(dati, fino=None):
    """A screenshot's PNG (8 bits, RGB or RGBA, as Chromium writes it) as rows of (r, g, b);
    with `fino`, only its first `fino` rows."""
    pos, idat = 8, b""
    while pos < len(dati):
        n, tipo = struct.unpack(">I4s", dati[pos:pos + 8])
        corpo = dati[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tipo == b"IHDR":
            larghezza, altezza, bit, colore = struct.unpack(">IIBB", corpo[:10])
            assert bit == 8 and colore in (2, 6), (bit, colore)
        elif tipo == b"IDAT":
            idat += corpo
    passo = 3 if colore == 2 else 4
    grezzo = zlib.decompress(idat)
    riga = larghezza * passo
    prima = bytearray(riga)
    righe = []
    for y in range(altezza if fino is None else min(fino, altezza)):
        filtro = grezzo[y * (riga + 1)]
        r = bytearray(grezzo[y * (riga + 1) + 1:(y + 1) * (riga + 1)])
        for k in range(riga):
            a = r[k - passo] if k >= passo else 0
            b = prima[k]
            c = prima[k - passo] if k >= passo else 0
            if filtro == 1:
                r[k] = (r[k] + a) & 255
            elif filtro == 2:
                r[k] = (r[k] + b) & 255
            elif filtro == 3:
                r[k] = (r[k] + (a + b) // 2) & 255
            elif filtro == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                r[k] = (r[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        righe.append([tuple(r[j:j + 3]) for j in range(0, riga, passo)])
        prima = r
    return righe


def pixel_di(dati, x, y):
    """The RGB of the CSS pixel (x, y) of a screenshot (at a device-pixel ratio of 1)."""
    x, y = int(x), int(y)
    return png(dati, fino=y + 1)[y][x]


def schermo(p, x, y, larghezza, altezza):
    """What the screen shows in a rectangle of the page (CSS px, the page scrolled to its top),
    in device pixels, and how many device pixels a CSS pixel is."""
    d = p.driver.execute_cdp_cmd("Page.captureScreenshot", {"clip": {
        "x": x, "y": y, "width": larghezza, "height": altezza, "scale": 1}})
    righe = png(base64.b64decode(d["data"]))
    return righe, len(righe[0]) / larghezza


def luminanza(rgb):
    def canale(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (canale(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrasto(a, b):
    la, lb = sorted((luminanza(a), luminanza(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def colore_css(testo):
    return tuple(int(float(v)) for v in re.findall(r"[\d.]+", testo)[:3])


def controlla_pareti(p):
    """Each of the box's four walls a line that stands out from the scene's inside (3:1)."""
    sfondo = p.progetto()["colori"]["clInactiveBorder"]
    interno = tuple(int(sfondo[i:i + 2], 16) for i in (1, 3, 5))
    r = p.js("return document.getElementById('Image3').getBoundingClientRect().toJSON()")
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
    r = p.js("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()",
             nome)
    righe, d = schermo(p, r["left"] - 2, r["top"], larghezza + 6, r["bottom"] - r["top"])
    mezzo = righe[len(righe) // 2]
    # Outside the box; in the ring, at the middle of the left side; inside it, by the corner,
    # where no caption reaches.
    fuori, anello = mezzo[0], mezzo[int((2 + larghezza / 2) * d)]
    dentro = righe[int((larghezza + 1.5) * d)][int((2 + larghezza + 1.5) * d)]
    assert contrasto(anello, fuori) >= 3 and contrasto(anello, dentro) >= 3, \
        (nome, fuori, anello, dentro)


@test
def anello_del_fuoco():
    """The focus ring on every field and button, at a scale of 1 and on a 4K whiteboard (ratio
    2), and in the narrow arrangement: it grows with the window and stands out."""
    for dispositivo, densita in (("finestra", 1), ("lavagna", 2), ("telefono", 3)):
        with pagina(dispositivo=dispositivo, densita=densita) as p:
            s = p.js(GEOMETRIA)["s"]
            p.js("document.getElementById('Edit1').focus()")
            for _ in range(13):
                nome = p.js("return document.activeElement.id")
                if dispositivo == "telefono":  # scrolled: the ring's size, not its pixels
                    larghezza = p.js("return parseFloat(getComputedStyle("
                                     "document.activeElement).outlineWidth)")
                    assert larghezza >= int(2 * s), (nome, larghezza)
                else:
                    controlla_anello(p, nome, s)
                p.driver.switch_to.active_element.send_keys(Keys.TAB)


@test
def colori_forzati():
    """Forced colours, light and dark: the box's walls, the discs, the focus and the report
    are seen."""
    with pagina() as p:
        for schema in ("light", "dark"):
            p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                {"name": "forced-colors", "value": "active"},
                {"name": "prefers-color-scheme", "value": schema}]})
            assert p.js("return matchMedia('(forced-colors: active)').matches")
            controlla_pareti(p)
            # The discs keep the colours the scene draws them in.
            assert {"0,128,0", "0,0,255"} <= set(p.js("""
                const t = document.getElementById('Image3');
                const d = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
                const visti = new Set();
                for (let i = 0; i < d.length; i += 4) visti.add(`${d[i]},${d[i + 1]},${d[i + 2]}`);
                return [...visti];"""))
            p.js("document.getElementById('Edit2').focus()")
            controlla_anello(p, "Edit2", 1)
            # The report: its frame against the page, its text against its background.
            p.scrivi("Edit1", "abc")
            p.el("Button1").click()
            p.el("Button1").click()
            assert p.rapporto_aperto()
            r = p.js("return document.getElementById('Rapporto').getBoundingClientRect().toJSON()")
            righe, _ = schermo(p, r["left"] - 2, (r["top"] + r["bottom"]) / 2, 4, 1)
            assert max(contrasto(righe[0][0], c) for c in righe[0][1:]) >= 3, righe
            testo, fondo = p.js("const c = getComputedStyle(document.getElementById("
                                "'RapportoTesto')); const d = getComputedStyle("
                                "document.getElementById('Rapporto'));"
                                "return [c.color, d.backgroundColor]")
            assert contrasto(colore_css(testo), colore_css(fondo)) >= 4.5, (testo, fondo)
            p.driver.switch_to.active_element.send_keys(Keys.ENTER)
            p.attendi(lambda d: not p.rapporto_aperto())
            p.scrivi("Edit1", "300")


def axe(p):
    p.js((NPM / "axe-core" / "axe.min.js").read_text())
    return p.driver.execute_async_script(
        "axe.run(document).then((r) => arguments[0](r.violations.map((v) => "
        "[v.id, v.nodes.map((n) => n.target.join(' '))])))")


@test
def verifica_axe():
    """axe-core finds nothing in each state: the window, with the panel, a report open, and
    the narrow arrangement with and without the panel; no positive tabindex."""
    assert NPM is not None, "no --npm folder given: the audit was not made"
    server = Server()  # served: from disk, axe's reading of the style sheet is refused
    try:
        with pagina(indirizzo=server.indirizzo) as p:
            assert p.js("return [...document.querySelectorAll('[tabindex]')]"
                        ".every((e) => e.tabIndex <= 0)")
            assert axe(p) == [], "window"
            p.el("Button4").click()
            assert axe(p) == [], "panel"
            p.scrivi("Edit1", "abc")
            p.el("Button1").click()
            p.el("Button1").click()
            assert p.rapporto_aperto()
            assert axe(p) == [], "report"
            p.el("RapportoOk").click()
            p.emula("telefono")
            p.attendi(lambda d: p.js(GEOMETRIA)["stretta"])
            assert axe(p) == [], "narrow, panel"
            p.js("document.getElementById('Button4').click()")
            assert axe(p) == [], "narrow"
    finally:
        server.ferma()


@contextlib.contextmanager
def ChromiumPerLighthouse():
    """A headless Chromium on a debugging port it binds itself (0: the system's choice), read from
    its profile, for Lighthouse to use: Lighthouse's launcher would probe a free port and leave
    it for the browser to bind, as a driver's start does (AvvioDeiDriver)."""
    profilo = pathlib.Path(tempfile.mkdtemp(prefix="bilurna-lighthouse-chromium-"))
    processo = subprocess.Popen(
        [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--remote-debugging-port=0", f"--user-data-dir={profilo}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        porta = profilo / "DevToolsActivePort"  # its port, then its address's path
        while not (porta.exists() and len(porta.read_text().splitlines()) >= 2):
            assert processo.poll() is None, f"Chromium ended ({processo.returncode})"
            time.sleep(0.02)
        yield int(porta.read_text().split()[0])
    finally:
        processo.terminate()
        processo.wait()
        shutil.rmtree(profilo, ignore_errors=True)


@test
def verifica_lighthouse():
    """Lighthouse's accessibility score is 100 (as a phone sees the page: the narrow
    arrangement; axe checks the other states)."""
    assert NPM is not None, "no --npm folder given: the audit was not made"
    server = Server()
    try:
        with tempfile.TemporaryDirectory(prefix="bilurna-lighthouse-") as cartella, \
                ChromiumPerLighthouse() as porta:
            for modo in (["--form-factor=mobile"],):
                uscita = pathlib.Path(cartella) / "rapporto.json"
                subprocess.run(
                    ["node", str(NPM / "lighthouse" / "cli" / "index.js"), server.indirizzo,
                     "--only-categories=accessibility", "--throttling-method=provided",
                     "--output=json", f"--output-path={uscita}", "--quiet", f"--port={porta}",
                     *modo],
                    check=True, timeout=300, env={**os.environ, "CHROME_PATH": CHROMIUM})
                risultato = json.loads(uscita.read_text())
                voto = risultato["categories"]["accessibility"]["score"]
                mancati = [a for a, v in risultato["audits"].items()
                           if v.get("score") is not None and v["score"] < 1
                           and v.get("scoreDisplayMode") == "binary"]
                assert voto == 1, (modo, voto, mancati)
    finally:
        server.ferma()


# A4's printable area at a browser's usual margins (0.4 in), in CSS px.
A4 = {"verticale": (717, 1045), "orizzontale": (1045, 717)}


@test
def stampa():
    """Printed on A4, portrait or landscape, from a whiteboard and from a phone (narrow), the
    panel shown: one page, and every control of the window on it."""
    for dispositivo in ("lavagna", "telefono"):
        with pagina(dispositivo=dispositivo) as p:
            p.js("document.getElementById('Button4').click()")
            if dispositivo == "telefono":
                p.js("scrollTo(0, 200)")
            for orizzontale in (False, True):
                pdf = base64.b64decode(p.driver.execute_cdp_cmd("Page.printToPDF", {
                    "paperWidth": 8.27, "paperHeight": 11.69, "landscape": orizzontale})["data"])
                pagine = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
                assert pagine == 1, (dispositivo, orizzontale, pagine)
                if dispositivo == "telefono":  # the page fitted again, the view where it was
                    assert p.js("return [scrollY, document.documentElement.classList"
                                ".contains('stretta')]") == [200, True]
            # The page as the printing lays it out, in a viewport of the paper's area.
            for verso, (larghezza, altezza) in A4.items():
                p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": larghezza, "height": altezza, "deviceScaleFactor": 1,
                    "mobile": False})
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
                assert not fuori, (dispositivo, verso, fuori)
                assert not p.js(GEOMETRIA)["stretta"]
                p.js("dispatchEvent(new Event('afterprint'))")
                p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


@test
def rotazione_con_rapporto():
    """A phone rotated while a report is open: closing it leaves the focused control on screen."""
    with pagina(dispositivo="telefono") as p:
        p.scrivi("Edit1", "abc")
        p.js("document.getElementById('Button1').click()")  # stopped
        p.js("const b = document.getElementById('Button1'); b.scrollIntoView({block: 'end'});"
             "b.focus({preventScroll: true}); b.click()")
        assert p.rapporto_aperto()
        prima = p.js("return document.getElementById('Form1').getBoundingClientRect().left")
        p.emula("telefono-orizzontale")
        p.attendi(lambda d: p.js("return document.getElementById('Form1')"
                                 ".getBoundingClientRect().left") != prima)
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.js("return document.activeElement.id") == "Button1"
        assert in_vista(p, "Button1")


def schermate(cartella):
    """The window at 100 % and 200 %, both overlays and the panel shown, then stopped."""
    for densita in (1, 2):
        with pagina(densita=densita) as p:
            p.attendi_fotogrammi(30)
            for pulsante in ("Button2", "Button3", "Button4", "Button1"):
                p.el(pulsante).click()
            p.attendi(lambda d: sorted(p.js("return Object.values(BilurnaMisure.orologi)")) ==
                      [0, 0, 500])
            p.attendi_fotogrammi(1)
            p.js("document.activeElement.blur()")
            file = cartella / f"web-{densita * 100}.png"
            p.el("Form1").screenshot(str(file))
            print(file)


# The longest tests, started first so that no process is left with one of them at the end.
LUNGHI = ["dispositivi", "carattere_minimo", "etichette_di_lingua",
          "aggiornamento_senza_cache_control", "densita_frazionarie_e_tetto",
          "due_copie_sullo_stesso_server", "impronte_nel_browser"]


# Rules across their range: the magnifier, the focus ring, forced colours, printing, the report

import math  # noqa: E402 - this block's own

from selenium.common.exceptions import TimeoutException  # noqa: E402

# The modifiers as Chromium's input takes them.
MODIFICATORI = {"alt": 1, "ctrl": 2, "meta": 4, "shift": 8}
# Keys as the keyboard sends them: the key's value, its code, its virtual key code.
TASTI = {"=": ("=", "Equal", 187), "+": ("+", "Equal", 187), "-": ("-", "Minus", 189),
         "0": ("0", "Digit0", 48), "a": ("a", "KeyA", 65), "+tn": ("+", "NumpadAdd", 107),
         "-tn": ("-", "NumpadSubtract", 109)}


def premi(p, tasto, *modificatori):
    """A key of TASTI with its modifiers, on the focused element: in Chromium as the keyboard
    sends it, elsewhere as the same keydown. Whether the page took it from the browser."""
    p.js("""globalThis.tastoPreso = null;
        if (!globalThis.tastiAscoltati) {
            globalThis.tastiAscoltati = true;
            addEventListener('keydown', (e) => { globalThis.tastoPreso = e.defaultPrevented; });
        }""")
    chiave, codice, virtuale = TASTI[tasto]
    if MOTORE == "chromium":
        for tipo in ("keyDown", "keyUp"):
            p.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": tipo, "modifiers": sum(MODIFICATORI[m] for m in modificatori),
                "key": chiave, "code": codice, "windowsVirtualKeyCode": virtuale})
    else:
        p.js("""const [key, code, m] = arguments;
            (document.activeElement || document.body).dispatchEvent(new KeyboardEvent(
                'keydown', {key, code, ctrlKey: m.includes('ctrl'), metaKey: m.includes('meta'),
                            altKey: m.includes('alt'), shiftKey: m.includes('shift'),
                            bubbles: true, cancelable: true}));""",
             chiave, codice, list(modificatori))
    return p.js("return globalThis.tastoPreso")


def ruota(p, x, y, dy, modo=0, ctrl=True):
    """The wheel turned at (x, y) of the view, to the element there, by dy (pixels, or lines
    with modo 1). Whether the page took it from the browser."""
    return p.js("""const [x, y, deltaY, deltaMode, ctrlKey] = arguments;
        const e = new WheelEvent('wheel', {deltaY, deltaMode, ctrlKey, clientX: x, clientY: y,
                                           bubbles: true, cancelable: true});
        return !(document.elementFromPoint(x, y) || document.body).dispatchEvent(e);""",
                x, y, dy, modo, ctrl)


# Each step of the larger view over the fitted size.
PASSI = [1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4]


@test
@ogni_motore
def ingrandimento_tasti_e_passi():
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
    r = p.js("return document.getElementById('Form1').getBoundingClientRect().toJSON()")
    return ((x - r["left"]) / r["width"], (y - r["top"]) / r["height"], r["width"],
            r["height"])


@test
@ogni_motore
def ingrandimento_tiene_il_punto():
    """Each step keeps the window's point under the pointer (the wheel), or in the middle of the
    view (the keys), where it was on the screen, from anywhere in the window, up to 400 % and
    down again wherever the page can still scroll there."""
    with pagina() as p:
        for fx, fy in ((0.5, 0.5), (0.15, 0.2), (0.9, 0.85), (0.3, 0.75), (0.8, 0.25)):
            p.js("document.activeElement.blur()")
            premi(p, "0", "ctrl")
            r = p.js("return document.getElementById('Form1').getBoundingClientRect().toJSON()")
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


@test
@ogni_motore
def trascinare_lo_sfondo():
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


@test
def ingrandimento_segue_il_fuoco():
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
                        nome = p.js("return document.activeElement.id")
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


@test
@ogni_motore
def stretta_ingrandita():
    """The narrow arrangement magnified: the scene, the group box, its captions and the panel
    grow together, by each step, one below the other as before; nothing overlaps and every
    field and button can still be reached, sideways too once the column is wider than the
    screen. Ctrl+0 gives the fitted column back."""
    casi = [("finestra", 14)] + ([("telefono", None)] if MOTORE == "chromium" else [])
    for dispositivo, minimo in casi:
        with pagina(dispositivo=dispositivo, carattere_minimo=minimo) as p:
            try:
                p.js("document.getElementById('Button4').click()")
                p.js("document.getElementById('Edit1').focus()")
                adattata = p.js(GEOMETRIA)
                assert adattata["stretta"], adattata
                # The boxes of designed size (a label is as wide as the figure it shows now).
                misure = lambda g: {r[0]: (r[3] - r[1], r[4] - r[2])
                                    for r in g["pezzi"] + g["nelGruppo"]
                                    if not r[0].startswith("Label")}
                caratteri = lambda g: dict(g["caratteri"])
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
                                   zip(misure(g)[nome], lati)), (fattore, nome, misure(g)[nome],
                                                                 lati)
                    for nome, px in caratteri(adattata).items():
                        assert abs(caratteri(g)[nome] - fattore * px) < 0.02, \
                            (fattore, nome, caratteri(g)[nome], px)
                    assert not sovrapposti(g["pezzi"]), sovrapposti(g["pezzi"])
                    assert not sovrapposti(g["nelGruppo"]), sovrapposti(g["nelGruppo"])
                    pezzi = {r[0]: r for r in g["pezzi"]}
                    assert pezzi["DatiIniziali"][2] >= pezzi["Image3"][4], (fattore, pezzi)
                    assert pezzi["Label6"][2] >= pezzi["DatiIniziali"][4], (fattore, pezzi)
                    # Sideways only once the column is wider than the screen, and then to its
                    # end with the page's margin.
                    destra = max(r[3] for r in g["pezzi"])
                    assert (g["pagina"][0] > g["vista"][0]) == (destra > g["vista"][0]), \
                        (fattore, g["pagina"], g["vista"], destra)
                    margine = p.js("return BilurnaPagina.margine")
                    assert g["pagina"][0] >= destra + margine - 0.5 or \
                        g["pagina"][0] <= g["vista"][0], (fattore, g["pagina"], destra)
                    assert not raggiungibili(p), (fattore, raggiungibili(p))
            except AssertionError as errore:
                raise AssertionError(f"{dispositivo}, {minimo}: {errore}") from errore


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
    r = p.js("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()",
             nome)
    # Across its top side, in the middle of what is seen of it (a control may be wider than
    # the view), from outside the box to inside it, above the caption.
    x = (max(r["left"], 0) + min(r["right"], p.js("return innerWidth"))) / 2
    righe, d = schermo_qui(p, x, r["top"] - 2, 1, larghezza + 4)
    fuori, anello = righe[0][0], righe[int((2 + larghezza / 2) * d)][0]
    dentro = righe[int((2 + larghezza + 1.5) * d)][0]
    assert contrasto(anello, fuori) >= 3 and contrasto(anello, dentro) >= 3, \
        (nome, s, fuori, anello, dentro)


@test
def anello_in_ogni_disposizione():
    """The focus ring of every field and button at every scale the window takes: a viewport a
    little smaller than the window (under 1), the window's own, magnified to 200 % and 400 %,
    a whiteboard at ratio 2, the narrow arrangement on a phone and, magnified, at the window's
    own size with a minimum font size of 14 px."""
    # (what, the viewport: width, height, ratio, mobile, or a device; steps of the larger view)
    casi = [("smaller", (700, 520, 1, False), 0), ("own size", "finestra", 0),
            ("200 %", "finestra", 4), ("400 %", "finestra", 8),
            ("whiteboard at 2", "lavagna-x2", 0), ("narrow", "telefono", 0),
            ("narrow 200 %", "finestra", 4, 14)]
    for nome_caso, vista, passi, *minimo in casi:
        with pagina(dispositivo=vista if isinstance(vista, str) else "finestra",
                    carattere_minimo=minimo[0] if minimo else None) as p:
            try:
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
                    anello_visto(p, p.js("return document.activeElement.id"), s)
                    p.driver.switch_to.active_element.send_keys(Keys.TAB)
            except AssertionError as errore:
                raise AssertionError(f"{nome_caso}: {errore}") from errore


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


@test
def colori_forzati_di_ogni_parte():
    """Forced colours, light and dark, whole and narrow: every part of the window and of the
    report in the theme's system colours, no gradient or shadow left; the window's edge, the
    group box's frame and each field's and button's border a line that stands out from both
    sides."""
    for dispositivo in ("lavagna", "telefono"):
        with pagina(dispositivo=dispositivo) as p:
            p.js("document.getElementById('Button4').click()")
            for schema in ("light", "dark"):
                try:
                    p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                        {"name": "forced-colors", "value": "active"},
                        {"name": "prefers-color-scheme", "value": schema}]})
                    p.attendi(lambda d: p.js("return matchMedia('(forced-colors: active)')"
                                             ".matches"))
                    p.js("document.activeElement.blur(); scrollTo(0, 0)")
                    assert not p.js(COLORI_NON_DI_SISTEMA), p.js(COLORI_NON_DI_SISTEMA)
                    f = p.js("return document.getElementById('Form1')"
                             ".getBoundingClientRect().toJSON()")
                    g = p.js("return document.getElementById('DatiIniziali')"
                             ".getBoundingClientRect().toJSON()")
                    s = p.js(GEOMETRIA)["s"]
                    linee = {}
                    if dispositivo == "lavagna":
                        # The window's edge: its bottom, below the panel, and its right side.
                        sotto = p.js(PUNTO_LUNGO, "Form1", f["left"] + 2, f["bottom"] - 2, 3, 0,
                                     int(f["width"] / 3))
                        destra = p.js(PUNTO_LUNGO, "Form1", f["right"] - 0.5, f["top"] + 2, 0,
                                      3, int(f["height"] / 3))
                        assert sotto and destra, (sotto, destra)
                        linee["edge, bottom"] = (sotto[0], f["bottom"] + 1.5, 0, 1, 0)
                        linee["edge, right"] = (f["right"] + 1.5, destra[1], 1, 0, 0)
                    # The group box's frame, at its bottom; each field's and button's border.
                    p.js("if (arguments[0] > innerHeight)"
                         " scrollBy(0, arguments[0] - innerHeight / 2)", g["bottom"])
                    g = p.js("return document.getElementById('DatiIniziali')"
                             ".getBoundingClientRect().toJSON()")
                    punto = p.js(PUNTO_LUNGO, "DatiIniziali", g["left"] + 3 * s,
                                 g["bottom"] - 4 * s, 2, 0, int(g["width"] / 2))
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
                    p.scrivi("Edit1", "300")
                except AssertionError as errore:
                    raise AssertionError(f"{dispositivo}, {schema}: {errore}") from errore

def colore_pdf(esadecimale):
    """A colour as a PDF fills with it ("r g b rg", to four decimals)."""
    return tuple(round(int(esadecimale[i:i + 2], 16) / 255, 4) for i in (1, 3, 5))


def stampato(p, orizzontale):
    """The page printed on A4: how many pages, the colours it fills with, and the side of the
    scene as printed, in CSS px (the largest square image drawn: the page's content is drawn
    at 300 dpi, 0.32 of a CSS px a unit)."""
    pdf = base64.b64decode(p.driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.27, "paperHeight": 11.69, "landscape": orizzontale})["data"])
    pagine = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
    colori, lati = set(), [0]
    for flusso in re.findall(rb"stream\r?\n(.*?)endstream", pdf, re.S):
        try:
            testo = zlib.decompress(flusso).decode("latin-1")
        except zlib.error:
            continue  # an image or a font
        for r, g, b in re.findall(r"([\d.]+) ([\d.]+) ([\d.]+) rg", testo):
            colori.add(tuple(round(float(v), 4) for v in (r, g, b)))
        for a, d in re.findall(r"([\d.]+) 0 0 -([\d.]+) [-\d.]+ [-\d.]+ cm\n[^\n]*\n[^\n]*\n"
                               r"/X\d+ Do", testo):
            if a == d:
                lati.append(float(a) * 0.32)
    return pagine, colori, max(lati)


@test
def stampa_da_ogni_vista():
    """Printed from any view (fitted, magnified and scrolled, narrow, narrow magnified, with a
    report open), portrait and landscape: one page, the whole window at the same printed size
    (about 180 mm: across a portrait page, down a landscape one, the panel shown), in its own
    colours, without the report or the page's grey; then the view is back as it was."""
    colori = {k: colore_pdf(v) for k, v in (("finestra", "#f4f7fc"), ("gruppo", "#f0f0f0"),
                                            ("campo", "#ffffff"))}
    vietati = {"rapporto": colore_pdf("#d32f2f"), "pagina": colore_pdf("#ababab")}
    # (device, steps of the larger view, where the view is scrolled to, a report open)
    viste = [("lavagna", 0, None, False), ("lavagna", 8, (900, 700), False),
             ("finestra", 4, (300, 200), True), ("telefono", 0, (0, 300), False),
             ("telefono", 4, (200, 600), True)]
    lati = {}
    for dispositivo, passi, scorri, rapporto in viste:
        with pagina(dispositivo=dispositivo) as p:
            try:
                p.js("document.getElementById('Button4').click()")
                p.js("document.getElementById('Edit1').focus()")
                for _ in range(passi):
                    premi(p, "=", "ctrl")
                if scorri:
                    p.js("scrollTo(arguments[0], arguments[1])", *scorri)
                if rapporto:
                    p.scrivi("Edit1", "abc")
                    p.js("BilurnaModulo._bilurna_clic(1); BilurnaModulo._bilurna_clic(1)")
                    assert p.rapporto_aperto()
                prima = p.js(VISTA)
                for orizzontale in (False, True):
                    pagine, usati, lato = stampato(p, orizzontale)
                    assert pagine == 1, (orizzontale, pagine)
                    mancanti = [k for k, c in colori.items() if c not in usati]
                    assert not mancanti, (orizzontale, mancanti, usati)
                    presenti = [k for k, c in vietati.items() if c in usati]
                    assert not presenti, (orizzontale, presenti)
                    # The window's width across a portrait page, its height (with the panel)
                    # down a landscape one: about 180 mm (a CSS px is 1/96 in).
                    lato_finestra = lato * (540 if orizzontale else 730) / 500
                    assert abs(lato_finestra * 25.4 / 96 - 180) < 3, (orizzontale, lato)
                    assert abs(lati.setdefault(orizzontale, lato) - lato) < 0.5, \
                        (orizzontale, lato, lati)
                    dopo = p.js(VISTA)
                    assert (dopo["larghezza"], dopo["scorri"], dopo["stretta"]) == \
                        (prima["larghezza"], prima["scorri"], prima["stretta"]), (prima, dopo)
                    assert p.rapporto_aperto() == rapporto
            except AssertionError as errore:
                raise AssertionError(f"{dispositivo}, {passi}, {scorri}, {rapporto}: "
                                     f"{errore}") from errore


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
    assert p.js("return document.activeElement.id") == "RapportoOk"


@test
def rapporto_dopo_la_rotazione():
    """A device turned, or a tablet's window changed, while a report is open: the report whole
    in the middle of the new view; closed, the focus goes back to its control, in the view."""
    # (device at first, device after, the control with the focus, steps of the larger view)
    casi = [("telefono", "telefono-orizzontale", "Button1", 0),
            ("telefono-orizzontale", "telefono", "Edit9", 0),
            ("telefono", "tablet", "Button4", 0), ("tablet", "telefono", "Edit1", 0),
            ("telefono-orizzontale", "telefono", "Button3", 4),
            ("tablet", "telefono-orizzontale", "Edit8", 4)]
    for prima, dopo, nome, passi in casi:
        with pagina(dispositivo=prima) as p:
            try:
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
                    raise AssertionError(("not in the middle", p.js(LUOGO_DEL_RAPPORTO)))
                p.driver.switch_to.active_element.send_keys(Keys.ENTER)
                p.attendi(lambda d: not p.rapporto_aperto())
                assert p.js("return document.activeElement.id") == nome
                assert in_vista(p, nome), nome
            except AssertionError as errore:
                raise AssertionError(f"{prima} to {dopo}, {nome}, {passi}: {errore}") \
                    from errore


@test
@ogni_motore
def rapporto_nella_vista_ingrandita():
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
                centrato, carattere = rapporto_al_centro(p)
                scala = max(1, p.js(GEOMETRIA)["s"])
                assert centrato, (passi, fx, fy, p.js(LUOGO_DEL_RAPPORTO))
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
            assert p.js("return document.activeElement.id") == nome
            assert in_vista(p, nome), (passi, nome)
            p.scrivi("Edit1", "300")



@test
def rapporto_col_pizzico():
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
                raise AssertionError((zoom, p.js(LUOGO_DEL_RAPPORTO)))
        p.driver.switch_to.active_element.send_keys(Keys.ENTER)
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.js("return document.activeElement.id") == "Button1"

class Scaduto(Exception):
    """A test still running at its limit, or its browser still closing after it."""


def TestScaduto(segnale, quadro):
    signal.signal(signal.SIGALRM, RiordinoScaduto)
    signal.alarm(LIMITE_DEL_RIORDINO)
    raise Scaduto(f"the test has not ended in {LIMITE_DEL_TEST} s")


def RiordinoScaduto(segnale, quadro):
    raise Scaduto(f"its browser has not closed in {LIMITE_DEL_RIORDINO} s more")


def Prova(nome):
    """Runs a test once: its failure's trace or None."""
    signal.signal(signal.SIGALRM, TestScaduto)
    signal.alarm(LIMITE_DEL_TEST)
    try:
        TEST[nome]()
        return None
    except Exception:  # noqa: BLE001 - every failure is reported, then the next test runs
        return traceback.format_exc()
    finally:
        signal.alarm(0)


def UnTest(nome):
    """Runs one test: its name, its failure's trace or None, its time, and why it ran again.
    A test whose browser's engine crashed under it (WebKitGTK's web process, now and then, on
    an assertion of its own) lost its page, not its check: it runs once more, in a fresh
    browser, and says so."""
    inizio = time.monotonic()
    CADUTE_DEL_MOTORE.clear()
    traccia = Prova(nome)
    di_nuovo = None
    if traccia is not None and CADUTE_DEL_MOTORE:
        di_nuovo = f"run again: {CADUTE_DEL_MOTORE[0]} under its first run"
        CADUTE_DEL_MOTORE.clear()
        traccia = Prova(nome)
    return nome, traccia, time.monotonic() - inizio, di_nuovo


def Lavoratore():
    """A process of the pool: its browsers and its X server go when it ends."""
    multiprocessing.util.Finalize(None, ChiudiTutti, exitpriority=10)


def Esiti(scelti, paralleli):
    if paralleli <= 1:
        atexit.register(ChiudiTutti)
        yield from map(UnTest, scelti)
        return
    # A process that dies fails the run here rather than leaving its test unanswered.
    with concurrent.futures.ProcessPoolExecutor(
            paralleli, mp_context=multiprocessing.get_context("fork"),
            initializer=Lavoratore) as gruppo:
        futuri = [gruppo.submit(UnTest, nome) for nome in scelti]
        for futuro in concurrent.futures.as_completed(futuri):
            yield futuro.result()


def main():
    scelti = Argomenti(sys.argv[1:])
    motivo = MancaIlMotore()
    if motivo:
        print(f"SKIP: {motivo}")
        return 77
    if SCHERMATE is not None:
        atexit.register(ChiudiTutti)
        schermate(SCHERMATE)
        return 0
    if not INDICE.exists():
        print(f"{INDICE} is missing: build it with scripts/web.sh", file=sys.stderr)
        return 1
    scelti = scelti or [n for n in TEST if MOTORE == "chromium" or n in OGNI_MOTORE]
    scelti.sort(key=lambda nome: LUNGHI.index(nome) if nome in LUNGHI else len(LUNGHI))
    paralleli = min(len(scelti), PARALLELI or os.cpu_count() or 1)
    inizio = time.monotonic()
    falliti = []
    for nome, traccia, durata, di_nuovo in Esiti(scelti, paralleli):
        nota = f", {di_nuovo}" if di_nuovo else ""
        if traccia is None:
            print(f"ok   {nome} ({durata:.1f} s{nota})", flush=True)
        else:
            falliti.append(nome)
            print(f"FAIL {nome} ({durata:.1f} s{nota})\n{traccia}", flush=True)
    tempo = f"{time.monotonic() - inizio:.0f} s in {MOTORE}, {paralleli} at once"
    if falliti:
        print(f"{len(falliti)} of {len(scelti)} failed ({tempo}): {' '.join(falliti)}")
        return 1
    print(f"all {len(scelti)} passed ({tempo})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
