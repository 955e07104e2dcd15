#!/usr/bin/env python3
"""The page's start-up, in one run: from the navigation to the first paint, to the module ready
and to the first frame, cold (a browser that has never seen the site) and warm (the same browser
opening it again, its service worker installed), at each CPU throttling rate; the bytes a first
visit takes from the server, the service worker's precache included, file by file; and the
longest task of the page's start.

Then Lighthouse's performance category on the folder users get, mobile and desktop, best of
three runs each, with every audit that did not pass.

Usage: avvio_web.py SITO [--utenti SITO_UTENTI --lighthouse NODE_MODULES] [--giri ROUNDS]
SITO is the folder with the page's measuring hooks (build/web/sito-misure), served here as
Python's http.server serves it (no compression, Last-Modified and no Cache-Control);
SITO_UTENTI the folder users get (build/web/sito) and NODE_MODULES where the page's test tools
are installed (Lighthouse, pinned in web/test/npm). Each figure is the median of ROUNDS (3 by
default) fresh browsers. Prints a Markdown report.
"""

import argparse
import pathlib
import shutil
import statistics
import sys
import tempfile

# web/test, on PYTHONPATH (misure/avvio_web.sh): the tests' Chromium, server and Lighthouse.
from banco.lighthouse import lighthouse as esegui_lighthouse
from banco.motori import driver_chromium
from banco.pagina import PRONTA
from banco.server import Server
from selenium.webdriver.support.ui import WebDriverWait

RITMI = (1, 4, 6)

# Before the page's own scripts: every long task of the document from its start.
OSSERVATORE = """
globalThis.BilurnaCompitoPiuLungo = 0;
new PerformanceObserver((lista) => {
    for (const voce of lista.getEntries()) {
        BilurnaCompitoPiuLungo = Math.max(BilurnaCompitoPiuLungo, voce.duration);
    }
}).observe({ type: 'longtask', buffered: true });
"""

LETTURA = """
const pittura = performance.getEntriesByName('first-paint')[0];
const contenuto = performance.getEntriesByName('first-contentful-paint')[0];
return [pittura ? pittura.startTime : null, contenuto ? contenuto.startTime : null,
        BilurnaMisure.pronto, BilurnaMisure.primoFotogramma, BilurnaCompitoPiuLungo];
"""


class Browser:
    """A fresh Chromium profile, its CPU throttled by a rate."""

    def __init__(self, ritmo):
        self.profilo = tempfile.mkdtemp(prefix="bilurna-avvio-")
        self.driver = driver_chromium(self.profilo, "--window-size=730,540", "--lang=it-IT")
        self.driver.set_script_timeout(120)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": 730, "height": 540, "deviceScaleFactor": 1, "mobile": False})
        self.cdp("Emulation.setCPUThrottlingRate", {"rate": ritmo})
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": OSSERVATORE})

    def cdp(self, comando, argomenti):
        return self.driver.execute_cdp_cmd(comando, argomenti)

    def apri(self, indirizzo):
        """Navigates, waits for the first frame; [first paint, first contentful paint, module
        ready, first frame, longest task], ms from the navigation's start."""
        self.driver.get(indirizzo)
        WebDriverWait(self.driver, 120, poll_frequency=0.02).until(
            lambda d: d.execute_script(PRONTA))
        return self.driver.execute_script(LETTURA)

    def lavoratore_attivo(self):
        """Waits until the service worker has stored every file and controls the page."""
        self.driver.execute_async_script("""
            const fatto = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => fatto(true));""")

    def chiudi(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profilo, ignore_errors=True)


def lighthouse(sito, moduli, forma):
    """One Lighthouse run on the folder served: the score and the audits that did not pass."""
    with Server(sito) as server:
        rapporto = esegui_lighthouse(moduli, server.indirizzo, "--only-categories=performance",
                                     *(["--preset=desktop"] if forma == "desktop" else []))
    categoria = rapporto["categories"]["performance"]
    audit = rapporto["audits"]
    mancati = sorted(a["id"] for a in (audit[r["id"]] for r in categoria["auditRefs"])
                     if a["score"] is not None and a["scoreDisplayMode"] in ("binary", "numeric",
                                                                           "metricSavings")
                     and a["score"] < 0.9)
    misure = {k: audit[k]["numericValue"] for k in (
        "first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
        "cumulative-layout-shift", "speed-index")}
    return round(categoria["score"] * 100), misure, mancati


def rapporto_lighthouse(sito, moduli):
    print()
    print("| Lighthouse 12 (performance) | Runs | Best | FCP | LCP | TBT | CLS | SI |"
          " Audits not passed (best run) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for forma in ("mobile", "desktop"):
        corse = [lighthouse(sito, moduli, forma) for _ in range(3)]
        punti, misure, mancati = max(corse, key=lambda c: c[0])
        print(f"| {forma} | {', '.join(str(c[0]) for c in corse)} | {punti} | "
              f"{misure['first-contentful-paint']:.0f} ms | "
              f"{misure['largest-contentful-paint']:.0f} ms | "
              f"{misure['total-blocking-time']:.0f} ms | {misure['cumulative-layout-shift']:.3f} | "
              f"{misure['speed-index']:.0f} ms | {', '.join(mancati) or 'none'} |", flush=True)


def main():
    analizzatore = argparse.ArgumentParser()
    analizzatore.add_argument("sito")
    analizzatore.add_argument("--utenti")
    analizzatore.add_argument("--lighthouse")
    analizzatore.add_argument("--giri", type=int, default=3)
    argomenti = analizzatore.parse_args()
    sito = pathlib.Path(argomenti.sito).resolve()
    giri = argomenti.giri
    if giri > 0:
        avvio(sito, giri)
    if argomenti.lighthouse:
        rapporto_lighthouse(pathlib.Path(argomenti.utenti).resolve(), argomenti.lighthouse)
    return 0


def avvio(sito, giri):
    """The start-up's table and the first visit's bytes."""
    figure = {}  # (rate, cold/warm) → list of readings
    byte_primo = []
    for ritmo in RITMI:
        for _ in range(giri):
            server = Server(sito)
            browser = Browser(ritmo)
            try:
                figure.setdefault((ritmo, "freddo"), []).append(browser.apri(server.indirizzo))
                browser.lavoratore_attivo()
                if ritmo == 1:
                    byte_primo.append(dict(server.inviati))
                figure.setdefault((ritmo, "caldo"), []).append(browser.apri(server.indirizzo))
            finally:
                versione = browser.driver.capabilities.get("browserVersion", "?")
                browser.chiudi()
                server.ferma()
    print(f"Start-up of the page in headless Chromium {versione}, served by http.server; medians of {giri} "
          "fresh browsers, ms from the navigation's start.")
    print()
    print("| CPU | Visit | First paint | First contentful paint | Module ready | First frame |"
          " Longest task |")
    print("|---|---|---|---|---|---|---|")
    for (ritmo, visita), letture in figure.items():
        colonne = []
        for i in range(5):
            valori = [v[i] for v in letture if v[i] is not None]
            colonne.append(f"{statistics.median(valori):.0f}" if valori else "–")
        nome = "cold" if visita == "freddo" else "warm (worker installed)"
        print(f"| {ritmo}× | {nome} | " + " | ".join(colonne) + " |")
    print()
    print("A first visit, the worker's precache included (bytes of the bodies sent, the first "
          "round at 1×; a file sent twice is listed twice):")
    print()
    print("| File | Sent | Times |")
    print("|---|---|---|")
    primo = byte_primo[0]
    for nome in sorted(primo):
        print(f"| {nome} | {sum(primo[nome]):,} B | {len(primo[nome])} |")
    print(f"| **all** | **{sum(sum(v) for v in primo.values()):,} B** | "
          f"{sum(len(v) for v in primo.values())} |")


if __name__ == "__main__":
    sys.exit(main())
