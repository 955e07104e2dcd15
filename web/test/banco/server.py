"""A folder on a local HTTP server, as any static web server would serve it; copies of the
site to serve; and the site built again, by the build's own script, from a changed copy of the
page's sources."""

import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import threading
import time


class Server:
    """A folder on a local HTTP server, as any static web server would serve it: with
    Last-Modified and no Cache-Control, so the browser caches by its own guess, and with the
    given headers on every file. It counts what it was asked and what it sent. `vietati`: files
    it answers 403, as a school's filter does; `tipi`: content types by extension instead of
    the usual ones (".wasm": a server that does not know it)."""

    def __init__(self, cartella, intestazioni=None, vietati=(), tipi=None):
        richieste = self.richieste = []  # (path, status) of every request, in order
        inviati = self.inviati = {}  # file → the bytes of each body sent

        class Gestore(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              **(tipi or {})}

            def log_message(self, *argomenti):
                pass

            def send_head(self):
                if self.path.split("?")[0].lstrip("/") in vietati:
                    self.send_error(403)
                    return None
                return super().send_head()

            def log_request(self, codice="-", dimensione="-"):
                richieste.append((self.path, int(codice)))

            def end_headers(self):
                for nome, valore in (intestazioni or {}).items():
                    self.send_header(nome, valore)
                super().end_headers()

            def copyfile(self, sorgente, destinazione):
                inizio = sorgente.tell()
                super().copyfile(sorgente, destinazione)
                nome = self.path.split("?")[0].lstrip("/") or "index.html"
                inviati.setdefault(nome, []).append(sorgente.tell() - inizio)

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Gestore, directory=str(cartella)))
        self.filo = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.filo.start()
        self.origine = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.indirizzo = f"{self.origine}/index.html"

    def ferma(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def __enter__(self):
        return self

    def __exit__(self, *eccezione):
        self.ferma()


def copia_del_sito(sito, radice, cartella, giorni=0):
    """A copy of the site's folder at `radice`/`cartella`, its files last modified `giorni`
    days ago."""
    copia = pathlib.Path(radice) / cartella
    shutil.copytree(sito, copia)
    quando = time.time() - giorni * 86400
    for file in copia.iterdir():
        os.utime(file, (quando, quando))
    return copia


def costruisci_sito(costruzione, pagina, uscita):
    """The measuring site built into `uscita` by the build's own command (`costruzione`: its
    arguments, one a line, as the build writes them) from the page's sources in `pagina` instead
    of the project's: what the build does to a changed page is what a test then serves. The
    users' folder it makes beside it goes to `uscita`-utenti, never over the build's own."""
    argomenti = pathlib.Path(costruzione).read_text().splitlines()
    uscita = pathlib.Path(uscita)
    sostituti = {"-DPAGINA=": pagina, "-DSITO=": uscita.with_name(uscita.name + "-utenti"),
                 "-DSITO_MISURE=": uscita}
    comando = []
    for argomento in argomenti:
        prefisso = next((s for s in sostituti if argomento.startswith(s)), None)
        comando.append(f"{prefisso}{sostituti.pop(prefisso)}" if prefisso else argomento)
    assert not sostituti, f"the build's command has no {list(sostituti)}: {argomenti}"
    subprocess.run(comando, check=True, timeout=240)  # its output is the test's
    return pathlib.Path(uscita)


def sorgenti_della_pagina(costruzione):
    """The page's sources the build was given."""
    for argomento in pathlib.Path(costruzione).read_text().splitlines():
        if argomento.startswith("-DPAGINA="):
            return pathlib.Path(argomento.removeprefix("-DPAGINA="))
    raise AssertionError(f"the build's command in {costruzione} names no page's sources")
