"""Lighthouse's audit on a Chromium of ours, started on a debugging port it binds itself."""

import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

from .motori import CHROMIUM, FLAG_CHROMIUM


@contextlib.contextmanager
def chromium_per_lighthouse():
    """A headless Chromium on a debugging port it binds itself (0: the system's choice), read
    from its profile, for Lighthouse to use: Lighthouse's launcher would probe a free port and
    leave it for the browser to bind, as a driver's start does (AvvioDeiDriver)."""
    profilo = pathlib.Path(tempfile.mkdtemp(prefix="bilurna-lighthouse-chromium-"))
    processo = subprocess.Popen(
        [CHROMIUM, *FLAG_CHROMIUM, "--remote-debugging-port=0", f"--user-data-dir={profilo}",
         "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        porta = profilo / "DevToolsActivePort"  # its port, then its address's path
        fine = time.monotonic() + 60
        while not (porta.exists() and len(porta.read_text().splitlines()) >= 2):
            assert processo.poll() is None, f"Chromium ended ({processo.returncode})"
            assert time.monotonic() < fine, "Chromium has bound no debugging port in 60 s"
            time.sleep(0.02)
        yield int(porta.read_text().split()[0])
    finally:
        processo.terminate()
        processo.wait()
        shutil.rmtree(profilo, ignore_errors=True)


def lighthouse(npm, indirizzo, *argomenti, limite=240):
    """One Lighthouse run on an address, in a Chromium of its own (up to a minute to start, then
    `limite` seconds for the run): its report (JSON)."""
    with tempfile.TemporaryDirectory(prefix="bilurna-lighthouse-") as cartella, \
            chromium_per_lighthouse() as porta:
        uscita = pathlib.Path(cartella) / "rapporto.json"
        subprocess.run(
            ["node", str(pathlib.Path(npm) / "lighthouse" / "cli" / "index.js"), indirizzo,
             "--output=json", f"--output-path={uscita}", "--quiet", f"--port={porta}",
             *argomenti],
            check=True, timeout=limite, env={**os.environ, "CHROME_PATH": CHROMIUM})
        return json.loads(uscita.read_text())
