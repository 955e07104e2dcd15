#!/usr/bin/env bash
# The web edition's figures in one run (docs/web.md): builds the page (scripts/web.sh) and the
# native x87 half of the benchmark, then measures both, the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
indice=$(scripts/web.sh | tail -n 1)
# The native half twice: the x87 format in hardware, and in software as WebAssembly computes it.
for software in OFF ON; do
    cmake -S . -B "build/misura-web-$software" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DBILURNA_BUILD_UI=OFF -DBILURNA_BUILD_TESTS=OFF -DBILURNA_BUILD_BENCH=ON \
          -DBILURNA_ESTESO_SOFTWARE=$software >/dev/null
    cmake --build "build/misura-web-$software" --target misura_web -j 2 >/dev/null
done
# The folder with the page's measuring hooks, beside the one users get.
/usr/bin/python3 web/test/misura.py "$(dirname "$indice")-misure" build/web/prove/prove.html \
    build/misura-web-OFF/bench/misura_web build/misura-web-ON/bench/misura_web
