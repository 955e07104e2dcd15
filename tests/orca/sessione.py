"""A desktop session of its own for hearing a program through Orca: Xvfb, a private session
D-Bus and AT-SPI bus, openbox, speech-dispatcher speaking Italian into a null sound card, and
Orca, all in a fresh temporary HOME; what Orca speaks is read back from its debug log. Every
wait is on a state (a window, a bus name, a phrase in the log), each bounded."""
import importlib.util
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from trascrizione import Trascrizione

QUI = Path(__file__).resolve().parent

# What the session needs besides Python; a test skips when one is missing.
STRUMENTI = ["Xvfb", "dbus-daemon", "dbus-send", "openbox", "speech-dispatcher", "xdotool", "xprop"]
BUS_ACCESSIBILITA = "/usr/libexec/at-spi-bus-launcher"
MODULO_ESPEAK = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"

# Orca's settings: nothing spoken but what the program's objects and events give (no echo of
# typed keys, words or sentences, no tutorial hints, tooltips, mnemonics or positions in a
# list), no braille (its absence is waited on) and no sounds.
IMPOSTAZIONI_ORCA = {
    "firstStart": False,
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableEchoBySentence": False,
    "enableTutorialMessages": False,
    "presentToolTips": False,
    "enableMnemonicSpeaking": False,
    "enablePositionSpeaking": False,
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSound": False,
    "enableMouseReview": False,
    "speakProgressBarUpdates": False,
}

class Guasto(Exception):
    """The session could not be set up, or a wait ran out."""


def mancanti(altri=()):
    """The tools of the session (and the given others) that are not installed."""
    assenti = [s for s in [*STRUMENTI, *altri] if shutil.which(s) is None]
    assenti += [p for p in (BUS_ACCESSIBILITA, MODULO_ESPEAK) if not os.path.exists(p)]
    # Found, not imported: Orca's modules import pyatspi, which aborts the process when there
    # is no AT-SPI bus yet.
    if importlib.util.find_spec("orca") is None:
        assenti.append("orca")
    return assenti


def indirizzo_atspi(env):
    """The AT-SPI bus's address, as the session bus of `env` gives it; empty while it has none."""
    esito = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        env=env, capture_output=True, text=True, timeout=30)
    return esito.stdout.strip() if esito.returncode == 0 else ""


def aspetta(condizione, entro, messaggio, passo=0.1):
    """Asks the condition every step until it gives something true, and gives it back; raises
    Guasto with the message after the bound, a bound for a loaded machine rather than a pace."""
    fine = time.monotonic() + entro
    while True:
        esito = condizione()
        if esito:
            return esito
        if time.monotonic() > fine:
            raise Guasto(f"{messaggio} (after {entro} s)")
        time.sleep(passo)


class Sessione:
    """The session, as a context manager: entered, Orca is up and has spoken; left, every
    process it started is stopped (each with its children, by its process group) and its
    folder removed."""

    def __init__(self, lingua="it"):
        self.lingua = lingua
        self._processi = []  # (name, Popen), in the order started
        self.cartella = Path(tempfile.mkdtemp(prefix="bilurna-orca-"))
        self.casa = self.cartella / "casa"
        self.registro_orca = self.cartella / "orca.log"
        self.trascrizione = Trascrizione(self.registro_orca)
        self.env = {}

    # Setting up.

    def __enter__(self):
        try:
            self._prepara_casa()
            self._avvia_schermo()
            self._avvia_bus()
            self._avvia_gestore_finestre()
            self._avvia_sintesi()
            self._avvia_orca()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _prepara_casa(self):
        casa, config, dati = self.casa, self.casa / ".config", self.casa / ".local/share"
        runtime = self.cartella / "runtime"
        for cartella in (config / "speech-dispatcher", dati / "orca", casa / ".cache", runtime):
            cartella.mkdir(parents=True)
        runtime.chmod(0o700)
        # No sound card: speech-dispatcher's ALSA output goes to the null device instead of
        # waiting forever on a pulse server that is not there.
        (casa / ".asoundrc").write_text("pcm.!default { type null }\n")
        (config / "speech-dispatcher/speechd.conf").write_text(
            f'DefaultLanguage "{self.lingua}"\n'
            'AudioOutputMethod "alsa"\n'
            'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
            'DefaultModule "espeak-ng"\n'
        )
        (dati / "orca/user-settings.conf").write_text(
            json.dumps(
                {
                    "general": IMPOSTAZIONI_ORCA,
                    "profiles": {"default": {"profile": ["Default", "default"]}},
                    "pronunciations": {},
                    "keybindings": {},
                },
                indent=4,
            )
        )
        tenuti = {k: os.environ[k] for k in ("PATH", "LANG", "LC_ALL", "TZ") if k in os.environ}
        self.env = {
            **tenuti,
            "HOME": str(casa),
            "XDG_CONFIG_HOME": str(config),
            "XDG_DATA_HOME": str(dati),
            "XDG_CACHE_HOME": str(casa / ".cache"),
            "XDG_RUNTIME_DIR": str(runtime),
            "SPEECHD_ADDRESS": f"unix_socket:{runtime}/speech-dispatcher/speechd.sock",
        }

    def avvia(self, nome, comando, env=None, **opzioni):
        """Starts a process of the session in a process group of its own, so that stopping it
        stops what it started too; its output goes to a file named after it."""
        uscita = open(self.cartella / f"{nome}.out", "wb")
        processo = subprocess.Popen(
            comando,
            env={**self.env, **(env or {})},
            stdin=subprocess.DEVNULL,
            stdout=opzioni.pop("stdout", uscita),
            stderr=uscita,
            process_group=0,
            cwd=self.cartella,
            **opzioni,
        )
        uscita.close()
        self._processi.append((nome, processo))
        return processo

    def uscita(self, nome):
        percorso = self.cartella / f"{nome}.out"
        return percorso.read_text(errors="replace") if percorso.exists() else ""

    def diagnosi(self, righe_per_file=15):
        """What a failure needs to be understood: the focused window, each process's state and
        the end of its output, the end of Orca's log."""
        righe = [f"window with the focus: {self.finestra_attiva() or '(none)'}"]
        for nome, processo in self._processi:
            stato = "running" if processo.poll() is None else f"ended ({processo.returncode})"
            coda = self.uscita(nome).strip().split("\n")[-righe_per_file:]
            righe.append(f"{nome}: {stato}")
            righe += [f"    {riga}" for riga in coda if riga]
        if self.registro_orca.exists():
            righe.append("Orca's log, its end:")
            coda = self.registro_orca.read_text(errors="replace").strip().split("\n")
            righe += [f"    {riga}" for riga in coda[-righe_per_file:]]
        return righe

    def _vivo(self, nome, processo):
        if processo.poll() is not None:
            raise Guasto(f"{nome} ended with status {processo.returncode}: {self.uscita(nome)}")

    def _avvia_schermo(self):
        # Xvfb takes a free display number itself and says which once it listens.
        lettura, scrittura = os.pipe()
        xvfb = self.avvia(
            "xvfb",
            # No auto-repeat: on a loaded machine xdotool's release can come late enough for
            # the server to repeat a Tab.
            ["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset", "-r"],
            pass_fds=(scrittura,),
        )
        os.close(scrittura)
        numero = b""
        fine = time.monotonic() + 60
        with os.fdopen(lettura, "rb") as f:
            while not numero.endswith(b"\n") and time.monotonic() < fine:
                pezzo = f.read(1)
                if not pezzo:
                    break
                numero += pezzo
        if not numero.strip():
            self._vivo("xvfb", xvfb)
            raise Guasto("Xvfb gave no display number")
        self.env["DISPLAY"] = ":" + numero.decode().strip()

    def _avvia_bus(self):
        dbus = self.avvia("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE)
        indirizzo = dbus.stdout.readline().decode().strip()
        if not indirizzo:
            self._vivo("dbus", dbus)
            raise Guasto("the session bus gave no address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = indirizzo
        self.avvia("atspi", [BUS_ACCESSIBILITA, "--launch-immediately"])

        aspetta(lambda: indirizzo_atspi(self.env), 60, "the AT-SPI bus did not start",
                passo=0.2)

    def _avvia_gestore_finestre(self):
        openbox = self.avvia("openbox", ["openbox", "--sm-disable"])

        def pronto():
            self._vivo("openbox", openbox)
            esito = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env=self.env, capture_output=True, text=True, timeout=30)
            return "window id" in esito.stdout

        aspetta(pronto, 60, "openbox did not take the screen")

    def _avvia_sintesi(self):
        # Started here, in the foreground, rather than spawned by Orca's client: then it is the
        # session's own process, stopped with it, listening where SPEECHD_ADDRESS says.
        presa = self.env["SPEECHD_ADDRESS"].split(":", 1)[1]
        os.makedirs(os.path.dirname(presa), exist_ok=True)
        registri = self.cartella / "speech-dispatcher"
        registri.mkdir()
        sintesi = self.avvia(
            "speech-dispatcher",
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--log-level", "2",
             "--communication-method", "unix_socket", "--socket-path", presa,
             "--log-dir", str(registri)])

        def in_ascolto():
            self._vivo("speech-dispatcher", sintesi)
            return os.path.exists(presa)

        aspetta(in_ascolto, 60, "speech-dispatcher did not listen")

    def _avvia_orca(self):
        orca = self.avvia("orca", ["/usr/bin/python3", str(QUI / "avvia_orca.py"),
                                   str(self.registro_orca)])

        def ha_parlato():
            self._vivo("orca", orca)
            return self.trascrizione.leggi()

        # Orca says it is on once its listeners are registered.
        aspetta(ha_parlato, 90, "Orca did not speak")

    # Driving.

    def xdotool(self, *argomenti):
        subprocess.run(["xdotool", *argomenti], env=self.env, check=True, timeout=60)

    def tasti(self, *tasti):
        """Presses keys on the focused window, as a user does (X's test extension)."""
        self.xdotool("key", "--clearmodifiers", *tasti)

    def scrivi(self, testo):
        self.xdotool("type", "--delay", "30", "--", testo)

    def finestra_attiva(self):
        esito = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=self.env,
                               capture_output=True, text=True, timeout=30)
        return esito.stdout.strip() if esito.returncode == 0 else ""

    # Leaving.

    def __exit__(self, *errore):
        for nome, processo in reversed(self._processi):
            ferma(processo)
        self._processi.clear()
        if not os.environ.get("BILURNA_ORCA_TIENI"):
            shutil.rmtree(self.cartella, ignore_errors=True)
        return False


def ferma(processo):
    """Stops a process started in a group of its own, with whatever it started there: asked
    first, then forced after five seconds (a hung speech-dispatcher ignores the asking)."""
    if processo.poll() is None:
        try:
            os.killpg(processo.pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        try:
            processo.wait(5)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(processo.pid, signal.SIGKILL)  # what it left in its group
    except ProcessLookupError:
        pass
    try:
        processo.wait(5)
    except subprocess.TimeoutExpired:
        pass
