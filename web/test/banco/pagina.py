"""The page in a browser, as the tests drive it: `Banco` holds what a run is given (the site's
folders, the engine, the npm folder) and the process's browsers; `Banco.pagina(...)` opens the
page afresh in one of them and checks the console at the end."""

import contextlib
import json
import pathlib

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from .motori import Parco

# The page has started: its module is ready and has drawn its first frame.
PRONTA = "return globalThis.BilurnaMisure && BilurnaMisure.primoFotogramma !== null"
# Started, or saying in its one line why not.
AVVIATA_O_NO = (f"{PRONTA} || "
                "document.getElementById('Avviso').getClientRects().length > 0")
# What a bad value's report says.
NON_VALIDO = "'{}' is not a valid floating point value."
# Its first opening waits long on a loaded machine; an opening again in the same browser less.
PRIMA_APERTURA = 120
RIAPERTURA = 30


class MotoreCaduto(Exception):
    """The browser's engine crashed under the test (WebKitGTK's web process, now and then, on an
    assertion of its own): the test lost its page, not its check, and may run again."""


class Banco:
    """What a run of the page's tests is given, and the browsers of its process.
    sito: the folder with the page's measuring hooks (build/web/sito-misure); utenti: the folder
    users get (build/web/sito); prove: the page of the core's runs compiled to WebAssembly
    (prove.html); motore: chromium, firefox or webkit; npm: the page's test tools from npm
    (puppeteer-core, axe-core, Lighthouse); costruzione: the site build's command line, one
    argument a line, as the build writes it."""

    def __init__(self, sito, utenti=None, prove=None, motore="chromium", npm=None,
                 costruzione=None):
        percorso = lambda p: pathlib.Path(p).resolve() if p else None  # noqa: E731
        self.sito = percorso(sito)
        self.indice = self.sito / "index.html"
        self.utenti = percorso(utenti)
        self.prove = percorso(prove)
        self.motore = motore
        self.npm = percorso(npm)
        self.costruzione = percorso(costruzione)
        self.parco = Parco(motore, self.npm)

    def __enter__(self):
        return self

    def __exit__(self, *eccezione):
        self.chiudi()

    def chiudi(self):
        self.parco.chiudi()

    @contextlib.contextmanager
    def pagina(self, console=True, **opzioni):
        """The page (`Pagina`'s options), checked for errors in the console at the end unless
        console is False."""
        p = Pagina(self, **opzioni)
        try:
            yield p
            errori = p.errori_console()
            assert not console or not errori, f"console errors: {errori}"
        except BaseException as errore:
            caduta = p.chiudi(riusabile=False)
            if caduta:
                raise MotoreCaduto(f"{caduta} under the test: {errore!r}") from errore
            raise
        p.chiudi(riusabile=True)


class Pagina:
    """The page loaded in a browser, in a language, on a device (at a device-pixel ratio), with
    the browser's minimum font size; `prima` runs before the page's own scripts; `pronta` is
    the script that says the page is ready (PRONTA by default). In Firefox and WebKit a page on
    a server (`indirizzo` over HTTP) gets a browser of its own; Chromium clears the servers'
    data before its next test."""

    def __init__(self, banco, lingua="it-IT", densita=None, indirizzo=None,
                 dispositivo="finestra", pronta=None, carattere_minimo=None, prima=None):
        self.banco = banco
        self.motore = banco.motore
        self.proprio = self.motore != "chromium" and bool(indirizzo) and \
            not indirizzo.startswith("file:")
        self.chiave, self.browser = banco.parco.prendi(lingua, carattere_minimo, self.proprio)
        self.driver = self.browser.driver
        self.prime = []
        try:
            self.driver.set_script_timeout(PRIMA_APERTURA)
            if hasattr(self.browser, "lingua"):
                self.browser.lingua(lingua)
            self.emula(dispositivo, densita)
            if prima:
                self.prime.append(self.browser.prima(prima))
            self.driver.get(indirizzo or banco.indice.as_uri())
            self.attendi(lambda d: self.js(pronta or PRONTA), PRIMA_APERTURA)
            self.driver.set_script_timeout(RIAPERTURA)  # the page's own scripts, from now on
        except BaseException as errore:
            caduta = self.chiudi(riusabile=False)
            if caduta:
                raise MotoreCaduto(f"{caduta} while the page opened: {errore!r}") from errore
            raise

    def emula(self, dispositivo, densita=None):
        """A device by name (DISPOSITIVI), or a desktop viewport (width, height) at ratio 1."""
        self.browser.emula(dispositivo, densita)

    def vista(self, larghezza, altezza):
        """The page in a desktop viewport of that CSS size (ratio 1), once it has fitted itself
        to it: heard after the page's own listener of the resize."""
        dimensione = [larghezza, altezza]
        if self.js("return [innerWidth, innerHeight]") == dimensione:
            self.vista(larghezza - 1, altezza)  # the same size would fire no resize
        self.js("""if (!globalThis.vistaAscoltata) {
                       globalThis.vistaAscoltata = true;
                       addEventListener('resize', () => {
                           globalThis.vistaAdattata = [innerWidth, innerHeight];
                       });
                   }
                   globalThis.vistaAdattata = null;""")

        def adattata(d):
            # A window (WebKit's) may take the size after its driver has measured it: again.
            if self.js("return [innerWidth, innerHeight]") != dimensione:
                self.emula((larghezza, altezza))
                return False
            return self.js("return vistaAdattata !== null && vistaAdattata[0] === innerWidth"
                           " && vistaAdattata[1] === innerHeight")
        self.emula((larghezza, altezza))
        self.attendi(adattata, 30)

    def mostra_pannello(self, mostrato=True):
        """The panel of figures shown or hidden, by its button when it is not so already."""
        if self.js("return !document.getElementById('Label6').hidden") != mostrato:
            self.el("Button4").click()
            self.attendi(
                lambda d: self.js("return !document.getElementById('Label6').hidden") == mostrato)

    def chiudi(self, riusabile):
        """The browser waits for the next test, after a test that passed; otherwise it goes:
        then why its engine crashed, or None."""
        riusabile = riusabile and not self.proprio
        try:
            for identificatore in self.prime:
                self.browser.togli_prima(identificatore)
        except Exception:  # noqa: BLE001 - then it is not used again
            riusabile = False
        return self.banco.parco.lascia(self.chiave, self.browser, riusabile)

    def attendi(self, condizione, secondi=15):
        return WebDriverWait(self.driver, secondi, poll_frequency=0.02).until(condizione)

    def attendi_pronta(self, secondi=RIAPERTURA):
        """Until the page opened again has started."""
        self.attendi(lambda d: self.js(PRONTA), secondi)

    def apri(self, indirizzo, secondi=RIAPERTURA):
        """Another address in the same tab, until its page has started."""
        self.driver.get(indirizzo)
        self.attendi_pronta(secondi)

    def ricarica(self, secondi=RIAPERTURA):
        """The page reloaded, until it has started again."""
        self.driver.refresh()
        self.attendi_pronta(secondi)

    def js(self, codice, *argomenti):
        return self.driver.execute_script(codice, *argomenti)

    def el(self, nome):
        return self.driver.find_element(By.ID, nome)

    def testo(self, nome):
        return self.js("return document.getElementById(arguments[0]).textContent", nome)

    def scrivi(self, campo, testo):
        self.js("const e = document.getElementById(arguments[0]); e.value = arguments[1];",
                campo, testo)

    def riavvia(self):
        """"Ferma il sistema", then "Avvia il sistema": the fields are read again."""
        self.el("Button1").click()
        self.el("Button1").click()

    def scrivi_e_riavvia(self, campo, testo):
        """A text in a field, then the system stopped and started, which reads it."""
        self.scrivi(campo, testo)
        self.riavvia()

    def attivo(self):
        """The focused element's id."""
        return self.js("return document.activeElement.id")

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

    def colori_della_scena(self):
        """The colours the canvas shows now, as "r,g,b,a"."""
        return set(self.js("""
            const t = document.getElementById('Image3');
            const d = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
            const visti = new Set();
            for (let i = 0; i < d.length; i += 4) {
                visti.add(`${d[i]},${d[i + 1]},${d[i + 2]},${d[i + 3]}`);
            }
            return [...visti];"""))

    def periodi(self):
        """The browser's timers' periods, sorted."""
        return sorted(self.js("return Object.values(BilurnaMisure.orologi)"))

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


def ctrl(p, tasto, codice, volte=1, maiuscolo=False):
    """Ctrl with a key, as the keyboard sends it (Chromium's DevTools)."""
    virtuale = {"Equal": 187, "Minus": 189, "Digit0": 48}[codice]
    for _ in range(volte):
        for tipo in ("keyDown", "keyUp"):
            p.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": tipo, "modifiers": 2 | (8 if maiuscolo else 0), "key": tasto,
                "code": codice, "windowsVirtualKeyCode": virtuale})


def tasto(p, tipo, nome, ripetuto=False):
    """Enter or Space, down or up, perhaps the keyboard's auto-repeat (Chromium's DevTools)."""
    codice, testo = {"Enter": (13, "\r"), " ": (32, " ")}[nome]
    evento = {"type": tipo, "key": nome, "code": "Enter" if nome == "Enter" else "Space",
              "windowsVirtualKeyCode": codice, "autoRepeat": ripetuto}
    if tipo == "keyDown":
        evento["text"] = testo
    p.driver.execute_cdp_cmd("Input.dispatchKeyEvent", evento)


def mouse(p, tipo, x, y, **altro):
    """A mouse event at (x, y) of the viewport (Chromium's DevTools)."""
    p.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": tipo, "x": x, "y": y, **altro})
