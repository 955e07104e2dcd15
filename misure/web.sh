#!/usr/bin/env bash
# The web edition's figures in one run (docs/web.md): builds the page (scripts/web.sh) and the
# native x87 half of the benchmark (the presets misura-web and misura-web-software), then
# measures both, the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
indice=$(scripts/web.sh | tail -n 1)
# The native half twice: the x87 format in hardware, and in software as WebAssembly computes it.
for preset in misura-web misura-web-software; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target misura_web >/dev/null
done
# The folder with the page's measuring hooks, beside the one users get.
PYTHONPATH="$PWD/web/test" /usr/bin/python3 -B misure/web.py "$(dirname "$indice")-misure" build/web/prove/prove.html \
    build/misura-web/bench/misura_web build/misura-web-software/bench/misura_web
