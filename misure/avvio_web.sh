#!/usr/bin/env bash
# The page's start-up in one run (docs/performance.md): builds the web edition with its preset
# (scripts/web.sh: the page, its measuring folder and the pinned test tools, Lighthouse among
# them), then times the start in headless Chromium, cold and warm, at 1x, 4x and 6x CPU
# throttling, counts the bytes of a first visit and runs Lighthouse on the folder users get.
# Usage: misure/avvio_web.sh [ROUNDS]   (3 fresh browsers for each figure by default)
set -euo pipefail
cd "$(dirname "$0")/.."
indice=$(scripts/web.sh | tail -n 1)
sito=$(dirname "$indice")
moduli=$(sed -n "s/^BILURNA_NPM_PROVE:INTERNAL=//p" build/web/CMakeCache.txt)
PYTHONPATH="$PWD/web/test" /usr/bin/python3 -B misure/avvio_web.py "$sito-misure" --utenti "$sito" --lighthouse "$moduli" \
    --giri "${1:-3}"
