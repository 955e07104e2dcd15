"""The three engines the page is tried in, each behind the same small face: Chromium (headless,
through Selenium and chromedriver), Firefox (headful under Xvfb, over WebDriver BiDi through
puppeteer-core, web/test/firefox.cjs, carried to a Selenium-shaped driver) and WebKit
(WebKitGTK's MiniBrowser under Xvfb, through Selenium and WebKitWebDriver); the lock their
drivers start under, and the pool of browsers a process keeps between tests."""

import contextlib
import fcntl
import glob
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
FIREFOX = shutil.which("firefox-esr")
WEBKIT_DRIVER = shutil.which("WebKitWebDriver")
MINIBROWSER = next(iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), None)
PONTE_FIREFOX = pathlib.Path(__file__).resolve().parent.parent / "firefox.cjs"
NOMI = ("chromium", "firefox", "webkit")

# A test that has not ended by then fails, with the trace of where it waited; then what it
# leaves behind has a limit of its own, and a call to a driver that never answers ends too.
LIMITE_DEL_TEST = 300
LIMITE_DEL_RIORDINO = 30
RemoteConnection.set_timeout(LIMITE_DEL_TEST)

# Headless Chromium as the tests, the benchmarks and Lighthouse's audits start it.
FLAG_CHROMIUM = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage")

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


def manca_il_motore(motore, npm=None):
    """Why the engine cannot run here, or None."""
    if motore not in NOMI:
        return f"no engine called {motore}"
    if motore == "chromium" and not (CHROMIUM and DRIVER):
        return "Debian's chromium and chromium-driver are not installed"
    if motore == "firefox":
        if not FIREFOX:
            return "Debian's firefox-esr is not installed"
        if not (shutil.which("node") and npm and (pathlib.Path(npm) / "puppeteer-core").is_dir()):
            return "node or puppeteer-core (the web build's npm folder, --npm) is missing"
    if motore == "webkit" and not (WEBKIT_DRIVER and MINIBROWSER):
        return "Debian's webkit2gtk-driver is not installed"
    if motore != "chromium" and not (shutil.which("Xvfb") and shutil.which("xdotool")):
        return "Xvfb or xdotool is not installed"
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


def misure_del_dispositivo(dispositivo):
    """A device's CSS width, height, ratio and whether it is mobile: one of DISPOSITIVI by name,
    or a viewport of any size (width, height) on a desktop at ratio 1."""
    if isinstance(dispositivo, tuple):
        return (*dispositivo, 1, False)
    return DISPOSITIVI[dispositivo]


class SoloChromium(Exception):
    """What this engine cannot be asked through its driver (Chromium's DevTools)."""


class ServerX:
    """A process's own X server, started at its first use: Firefox and WebKit run headful, and
    a window holds the keyboard's focus only where no other test's window takes it."""

    def __init__(self):
        self.processo = None
        self.nome = None

    def display(self):
        if self.processo is None:
            lettura, scrittura = os.pipe()
            self.processo = subprocess.Popen(
                ["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "2560x1600x24",
                 "-nolisten", "tcp"], pass_fds=(scrittura,), stderr=subprocess.DEVNULL)
            os.close(scrittura)
            with os.fdopen(lettura) as f:
                self.nome = f":{f.readline().strip()}"
        return self.nome

    def ferma(self):
        if self.processo is not None:
            self.processo.terminate()
            self.processo.wait()
            self.processo = None


class ServizioInFila(Service):
    """chromedriver, its port probed and bound while no other driver on the machine starts."""

    def __init__(self):
        with AvvioDeiDriver():
            super().__init__(DRIVER)
            super().start()

    def start(self):
        pass  # started already, on its own port


def driver_chromium(profilo, *flag, preferenze=None, capacita=None):
    """A Selenium driver of a headless Chromium on a profile of its own, its driver started in
    the queue."""
    opzioni = webdriver.ChromeOptions()
    opzioni.binary_location = CHROMIUM
    for f in FLAG_CHROMIUM + (f"--user-data-dir={profilo}",) + flag:
        opzioni.add_argument(f)
    if preferenze:
        opzioni.add_experimental_option("prefs", preferenze)
    for nome, valore in (capacita or {}).items():
        opzioni.set_capability(nome, valore)
    return webdriver.Chrome(service=ServizioInFila(), options=opzioni)


class Chromium:
    """Headless Chromium with the browser's minimum font size; its language is set for each
    page, as the user's setting of the languages sets it (Accept-Language, navigator.languages
    and the default of Intl)."""

    lingua_per_pagina = True

    def __init__(self, lingua, carattere_minimo, parco):
        self.parco = parco
        self.profilo = tempfile.mkdtemp(prefix="bilurna-chromium-")
        preferenze = {"intl.accept_languages": lingua}
        if carattere_minimo:
            preferenze["webkit"] = {"webprefs": {"minimum_font_size": carattere_minimo}}
        self.driver = driver_chromium(
            self.profilo, "--window-size=1920,1200", f"--lang={lingua}", preferenze=preferenze,
            capacita={"goog:loggingPrefs": {"browser": "ALL"}})
        self.agente = self.driver.execute_cdp_cmd("Browser.getVersion", {})["userAgent"]
        # A reused headless browser's tab may lose the focus between tests, and with it the
        # focused control's :focus style: the tab is kept focused as a user's window would be.
        self.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def lingua(self, lingua):
        self.driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                                    {"userAgent": self.agente, "acceptLanguage": lingua})
        self.driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": lingua})

    def emula(self, dispositivo, densita=None):
        larghezza, altezza, proprio, mobile = misure_del_dispositivo(dispositivo)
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
        while self.parco.origini_servite:
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                "origin": self.parco.origini_servite.pop(), "storageTypes": "all"})
        self.driver.get_log("browser")

    def errori_console(self):
        return [v for v in self.driver.get_log("browser") if v["level"] in ("SEVERE", "ERROR")]

    def chiudi(self):
        """Closes the browser: why its engine crashed under the last test, or None."""
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profilo, ignore_errors=True)
        return None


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
        self.capabilities = {"browserName": "firefox"}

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

    def __init__(self, lingua, carattere_minimo, parco):
        self.display = parco.server_x.display()
        ambiente = dict(os.environ, DISPLAY=self.display, NODE_PATH=str(parco.npm))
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
        ambiente = dict(os.environ, DISPLAY=self.display)
        finestra = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid)],
            env=ambiente, capture_output=True, text=True, check=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", finestra, "mousemove", "--window",
                        finestra, "1000", "700", "click", "1"], env=ambiente, check=True)

    def emula(self, dispositivo, densita=None):
        larghezza, altezza, proprio, mobile = misure_del_dispositivo(dispositivo)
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
        return None


class WebKit:
    """WebKitGTK's MiniBrowser on this process's X server. Its language is the process's
    locale (LANG), its minimum font size a setting of its configuration file. WebKitWebDriver
    has no console log to read: here a fault in the page shows only as what it breaks. The
    browser's own messages go to the driver's log, where a crash of its web process shows."""

    def __init__(self, lingua, carattere_minimo, parco):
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
        os.environ.update(DISPLAY=parco.server_x.display(), LANG=locale)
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
        larghezza, altezza, proprio, mobile = misure_del_dispositivo(dispositivo)
        if mobile or (densita or proprio) != 1:
            raise SoloChromium(f"a device WebKit's window cannot be: {dispositivo}, {densita}")
        # The window holds the browser's own bar too: its height is taken from what is left.
        # A viewport read before the window took its new size may be larger than the window:
        # then no bar is added, and the caller that needs the size exactly tries again.
        self.driver.set_window_rect(width=larghezza, height=altezza)
        vista = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_rect(width=larghezza + max(0, larghezza - vista[0]),
                                    height=altezza + max(0, altezza - vista[1]))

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
            caduta = "WebKit's web process crashed" if self.caduto() else None
            self.driver.quit()
        finally:
            shutil.rmtree(self.cartella, ignore_errors=True)
        return caduta


MOTORI = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}


class Parco:
    """A process's browsers of one engine, waiting for their next test by language and minimum
    font size, with what they share: the process's X server, the npm folder, and the origins
    of the servers its tests used since its browsers were last cleaned."""

    def __init__(self, motore, npm=None):
        self.motore = MOTORI[motore]
        self.npm = npm
        self.server_x = ServerX()
        self.origini_servite = []
        self.liberi = {}

    def prendi(self, lingua, carattere_minimo, proprio):
        """A browser of that language and minimum font size: a waiting one, or a new one; a
        fresh one when the test must have its own."""
        chiave = (None if getattr(self.motore, "lingua_per_pagina", False) else lingua,
                  carattere_minimo)
        if not proprio and self.liberi.get(chiave):
            return chiave, self.liberi[chiave].pop()
        return chiave, self.motore(lingua, carattere_minimo, self)

    def lascia(self, chiave, browser, riusabile):
        """The browser waits for the next test, or is closed: then why its engine crashed
        under the last test, or None."""
        if riusabile:
            try:
                browser.ripulisci()
                self.liberi.setdefault(chiave, []).append(browser)
                return None
            except Exception:  # noqa: BLE001 - a browser that cannot be cleaned is closed
                traceback.print_exc()
        return browser.chiudi()

    def chiudi(self):
        for liberi in self.liberi.values():
            while liberi:
                with contextlib.suppress(Exception):
                    liberi.pop().chiudi()
        self.server_x.ferma()
