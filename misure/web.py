#!/usr/bin/env python3
"""The web edition's figures, in one run: the time from load to the first frame, the size of
the page's files raw and gzipped, and the cost of a tick and of a frame inside Chromium against
the native x87 build of the same source (prove_comuni/misura_scena.cpp).

Usage: web.py SITO PROVE_HTML NATIVO [NATIVO_SOFTWARE]
       web.py SITO --densita
SITO is the folder scripts/web.sh builds, PROVE_HTML the test page beside it, NATIVO the native
build of misura.cpp, NATIVO_SOFTWARE the same with the extended format computed in software as
WebAssembly must. Prints a Markdown report; with --densita only the frame and the memory at
each device-pixel ratio.
"""

import gzip
import pathlib
import statistics
import subprocess
import sys
import time

from banco.pagina import Banco  # web/test, on PYTHONPATH (misure/web.sh)


def costi(righe):
    """{'tick': ns, 'tick e fotogramma x1': ns, ...} from misura's output."""
    figure = {}
    for riga in righe:
        parole = riga.split()
        if parole and parole[-1] == "ns":
            figure[" ".join(parole[:-2])] = float(parole[-2])
    return figure


def per_densita(banco, densita=(1, 2, 3, 4, 8)):
    """At each device-pixel ratio (a screen's, or a browser zoom's): a frame's time as the
    running page draws and shows it, with both overlays and the panel, and the page's memory:
    the module's, the script heap's and the canvas's bitmap."""
    print("| Ratio | Scene's bitmap | Frame, median / 95th percentile | Module memory |"
          " Script heap | Canvas | Page memory |")
    print("|---|---|---|---|---|---|---|")
    mb = 1024 * 1024
    for densita in densita:
        with banco.pagina(densita=densita) as pag:
            for pulsante in ("Button2", "Button3", "Button4"):
                pag.el(pulsante).click()
            pag.js("BilurnaMisure.durate.fotogramma.length = 0")
            time.sleep(6)
            durate = sorted(pag.js("return BilurnaMisure.durate.fotogramma"))
            modulo, heap, lato = pag.js("""const t = document.getElementById('Image3');
                return [BilurnaModulo.HEAPU8.buffer.byteLength,
                        performance.memory.usedJSHeapSize, t.width]""")
            tela = lato * lato * 4
            print(f"| {densita} | {lato} × {lato} | {statistics.median(durate):.1f} / "
                  f"{durate[int(len(durate) * 0.95)]:.1f} ms | {modulo / mb:.1f} MB | "
                  f"{heap / mb:.1f} MB | {tela / mb:.1f} MB | "
                  f"{(modulo + heap + tela) / mb:.1f} MB |", flush=True)


def main():
    if sys.argv[2:3] == ["--densita"]:
        with Banco(sys.argv[1]) as banco:
            per_densita(banco)
        return 0
    sito, prove, nativo = sys.argv[1:4]
    software = sys.argv[4] if len(sys.argv) > 4 else None
    with Banco(sito) as banco:
        misura(banco, sito, prove, nativo, software)
    return 0


def misura(banco, sito, prove, nativo, software):

    # Load to first frame, from disk, each in a fresh browser.
    carichi = []
    for _ in range(5):
        with banco.pagina() as pag:
            carichi.append(pag.js("return [BilurnaMisure.pronto, BilurnaMisure.primoFotogramma]"))
    # In the running page: a body's tick and a frame with its showing, as the timers run them,
    # at 100 % and at 200 %.
    nella_pagina = {}
    for densita in (1, 2):
        with banco.pagina(densita=densita) as pag:
            time.sleep(5)
            durate = pag.js("return BilurnaMisure.durate")
            nella_pagina[densita] = {k: statistics.median(v) * 1000 for k, v in durate.items()}
    pronto = statistics.median(c[0] for c in carichi)
    primo = statistics.median(c[1] for c in carichi)

    # Sizes.
    righe_file = []
    totale = [0, 0]
    for file in sorted(pathlib.Path(sito).iterdir()):
        dati = file.read_bytes()
        compresso = len(gzip.compress(dati, 9))
        righe_file.append((file.name, len(dati), compresso))
        # The fonts apart; the module's base64 copy is only for a page opened from disk.
        if file.name not in ("caratteri.js", "bilurna-wasm.js"):
            totale[0] += len(dati)
            totale[1] += compresso

    # A tick and a frame: native, then Chromium.
    uscita_nativa = subprocess.run([nativo], check=True, capture_output=True, text=True).stdout
    nativi = costi(uscita_nativa.splitlines())
    nativi_software = None
    if software:
        nativi_software = costi(subprocess.run([software], check=True, capture_output=True,
                                               text=True).stdout.splitlines())
    with banco.pagina(indirizzo=pathlib.Path(prove).resolve().as_uri() + "?misura",
                  pronta="return Prove.codice !== null") as pag:
        browser = costi(pag.js("return Prove.righe"))
        versione = pag.driver.capabilities.get("browserVersion", "?")

    print("| Figure | Value |")
    print("|---|---|")
    print(f"| Module ready after load (median of 5, file://) | {pronto:.0f} ms |")
    print(f"| First frame after load (median of 5, file://) | {primo:.0f} ms |")
    print(f"| Served page without the font, raw / gzipped | {totale[0] / 1024:.0f} KB / "
          f"{totale[1] / 1024:.0f} KB |")
    print()
    print("| File | Raw | Gzipped |")
    print("|---|---|---|")
    for nome, grezzo, compresso in righe_file:
        print(f"| {nome} | {grezzo:,} B | {compresso:,} B |")
    print()
    print(f"| Cost (best of 41 rounds) | Native x87 | Chromium {versione} | Ratio |"
          + (" Native, software format |" if nativi_software else ""))
    print("|---|---|---|---|" + ("---|" if nativi_software else ""))
    for chiave in ("tick", "tick e fotogramma x1", "tick e fotogramma x2"):
        n, b = nativi[chiave], browser[chiave]
        riga = f"| {chiave} | {n / 1000:.1f} µs | {b / 1000:.1f} µs | {b / n:.1f}× |"
        if nativi_software:
            riga += f" {nativi_software[chiave] / 1000:.1f} µs |"
        print(riga)
    print()
    print("| In the running page (median; performance.now() is coarse) | 100 % | 200 % |")
    print("|---|---|---|")
    print(f"| a body's tick | {nella_pagina[1]['tick']:.0f} µs | "
          f"{nella_pagina[2]['tick']:.0f} µs |")
    print(f"| a frame, drawn and shown (putImageData) | {nella_pagina[1]['fotogramma']:.0f} µs | "
          f"{nella_pagina[2]['fotogramma']:.0f} µs |")
    print()
    per_densita(banco)


if __name__ == "__main__":
    sys.exit(main())
