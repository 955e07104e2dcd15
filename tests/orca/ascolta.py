"""Hears one face of Bilurna through Orca: runs the scripted session of tests/orca/frasi.py in a
session of its own (tests/orca/sessione.py), prints what Orca spoke at each step, and fails
when a phrase the table expects is not spoken. Skipped (status 77) when Orca, its session's
tools or the face's program is missing.
Usage: ascolta.py desktop PATH/TO/bilurna
       ascolta.py chromium|firefox PATH/TO/index.html
       [--trascrizione FILE]  also writes the transcript there"""
import argparse
import importlib.util
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

QUI = Path(__file__).resolve().parent
sys.path.insert(0, str(QUI))

import frasi  # noqa: E402
from sessione import Guasto, Sessione, aspetta, mancanti  # noqa: E402

SALTA = 77

# Bounds, for a machine loaded by other work: a browser's first window, a phrase after a key,
# an impact (the default scene's first comes within ten seconds of the start).
ENTRO_APERTURA = 120
ENTRO_FRASE = 45
ENTRO_URTO = 60
# After a step's phrases, the quiet that ends what it made Orca say: for the transcript, which
# step said what, never before a check; at most a few seconds where Orca keeps talking.
SILENZIO = 0.6
ENTRO_SILENZIO = 3
# The whole session, inside CTest's limit of 300 s, so that it ends by itself and stops what it
# started (CTest's kill would reach this process alone, not the session's process groups).
ENTRO_TUTTO = 270

BROWSER = {"chromium": "chromium", "firefox": "firefox-esr"}

def apri(sessione, faccia, bersaglio):
    """Starts the face in the session; its window gets the focus from openbox."""
    if faccia == "desktop":
        sessione.avvia("bilurna", [str(Path(bersaglio).resolve())],
                       env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"})
        return
    pagina = Path(bersaglio).resolve().as_uri()
    profilo = sessione.cartella / faccia
    profilo.mkdir()
    if faccia == "chromium":
        # An app window: no address bar or tab strip to reach with the keyboard. Its timers at
        # full speed whether or not the window is thought hidden.
        sessione.avvia("chromium", [
            "chromium", "--force-renderer-accessibility", "--no-sandbox", "--no-first-run",
            "--no-default-browser-check", "--disable-gpu", "--password-store=basic",
            f"--user-data-dir={profilo}", "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
            "--disable-renderer-backgrounding", "--window-position=0,0",
            "--window-size=1200,900", "--lang=it", f"--app={pagina}"])
    else:
        # A fresh profile that asks nothing at its first start.
        (profilo / "user.js").write_text(
            'user_pref("browser.shell.checkDefaultBrowser", false);\n'
            'user_pref("browser.startup.homepage_override.mstone", "ignore");\n'
            'user_pref("browser.aboutwelcome.enabled", false);\n'
            'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n'
            'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);\n'
            'user_pref("app.update.enabled", false);\n'
            'user_pref("intl.accept_languages", "it");\n')
        sessione.avvia("firefox", ["firefox-esr", "--no-remote", "--profile", str(profilo),
                                   "--kiosk", pagina],
                       env={"MOZ_CRASHREPORTER_DISABLE": "1"})


def figura_urto(sessione, figura):
    """The panel figure an impact changes, read through AT-SPI (empty when not found)."""
    esito = subprocess.run(["/usr/bin/python3", str(QUI / "nomi.py"), figura],
                           env=sessione.env, capture_output=True, text=True, timeout=60)
    righe = esito.stdout.split("\n")
    return righe[0].strip() if righe else ""


def aspetta_urto(sessione, figura):
    def letta():
        return figura_urto(sessione, figura)

    prima = aspetta(letta, ENTRO_FRASE, f"no panel figure {figura!r} on AT-SPI", passo=0.2)
    dopo = aspetta(lambda: (lambda f: f if f and f != prima else "")(letta()), ENTRO_URTO,
                   f"no impact changed the panel's {prima!r}", passo=0.2)
    return f"{prima} -> {dopo}"


def esegui(sessione, azioni, figura):
    """Does a step's actions (an impact seen in the given panel figure); gives back a note for
    the transcript (the impact's figures)."""
    nota = ""
    for azione in azioni:
        if azione == "urto":
            nota = aspetta_urto(sessione, figura)
        elif azione.startswith("scrivi:"):
            sessione.scrivi(azione[len("scrivi:"):])
        else:
            sessione.tasti(azione)
    return nota


def presenti(frasi_cercate, detti):
    return [f for f in frasi_cercate if any(re.search(f, d) for d in detti)]


def resoconto(titolo, detti, nota, assenti, mancano, di_troppo):
    """A step's lines of the transcript: what was spoken, then each phrase's verdict."""
    righe = [f"{titolo}: {' | '.join(detti) if detti else '(nothing)'}"]
    if nota:
        righe.append(f"    panel: {nota}")
    righe += [f"    FAIL, not spoken: {frase}" for frase in assenti]
    detti_attesi, detti_sbagliati = presenti(mancano, detti), presenti(di_troppo, detti)
    righe += [f"    not yet spoken: {f}" for f in mancano if f not in detti_attesi]
    righe += [f"    NOW SPOKEN (move it to the step's expected phrases): {f}" for f in detti_attesi]
    righe += [f"    spoken but wrong: {f}" for f in detti_sbagliati]
    righe += [f"    NO LONGER SPOKEN (drop it from the step's wrong ones): {f}"
              for f in di_troppo if f not in detti_sbagliati]
    return righe


def ascolta(faccia, bersaglio, righe):
    """Runs the session, adding the transcript's lines as it goes (a session cut short keeps
    what was heard); gives back the failures."""
    guasti = []
    with Sessione() as sessione:
        t = sessione.trascrizione
        righe.append(f"Orca: {' | '.join(t.da(0))}")
        inizio = time.monotonic()
        try:
            for passo, (nome, azioni, detto, mancano, di_troppo) in enumerate(frasi.FACCE[faccia]):
                segno = t.segno()
                if passo == 0:
                    apri(sessione, faccia, bersaglio)
                nota = esegui(sessione, azioni, frasi.FIGURA_URTO[faccia])
                assenti = t.aspetta(detto, segno, ENTRO_APERTURA if passo == 0 else ENTRO_FRASE)
                t.quiete(SILENZIO, ENTRO_SILENZIO)
                detti = t.da(segno)
                righe += resoconto(f"[{time.monotonic() - inizio:5.1f} s] {nome}", detti, nota,
                                   assenti, mancano, di_troppo)
                if assenti:
                    guasti.append(f"{nome}: not spoken {assenti}")
                    break  # the steps after it start from a state it did not reach
        except Guasto as guasto:  # a wait of the session, or the whole session's bound
            guasti.append(str(guasto))
        signal.alarm(0)  # the session's stop is bounded by its own waits
        if guasti:
            righe += sessione.diagnosi()
    return guasti


def main():
    argomenti = argparse.ArgumentParser()
    argomenti.add_argument("faccia", choices=sorted(frasi.FACCE))
    argomenti.add_argument("bersaglio")
    argomenti.add_argument("--trascrizione")
    a = argomenti.parse_args()

    assenti = mancanti([BROWSER[a.faccia]] if a.faccia in BROWSER else [])
    if not Path(a.bersaglio).exists():
        assenti.append(a.bersaglio)
    # Found, not imported: pyatspi aborts the process when imported with no AT-SPI bus.
    if importlib.util.find_spec("pyatspi") is None:
        assenti.append("pyatspi")
    if assenti:
        print(f"SKIP: missing {', '.join(assenti)}")
        return SALTA

    def scaduto(*_):
        raise Guasto(f"the session took more than {ENTRO_TUTTO} s")

    def terminato(*_):
        raise SystemExit(143)  # leaves the session, which stops its processes

    signal.signal(signal.SIGALRM, scaduto)
    signal.signal(signal.SIGTERM, terminato)
    signal.alarm(ENTRO_TUTTO)
    righe = []
    try:
        guasti = ascolta(a.faccia, a.bersaglio, righe)
    except Guasto as guasto:
        guasti = [str(guasto)]
    testo = "\n".join(righe)
    print(testo)
    if a.trascrizione:
        Path(a.trascrizione).write_text(testo + "\n")
    for guasto in guasti:
        print(f"FAIL: {guasto}", file=sys.stderr)
    print(f"{a.faccia}: {'failed' if guasti else 'passed'}")
    return 1 if guasti else 0


if __name__ == "__main__":
    sys.exit(main())
