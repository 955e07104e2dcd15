#!/usr/bin/env bash
# Builds the web edition: installs what it needs from Debian's packages, builds the module and
# the page into a folder of static files (build/web/sito), packs the folder as a zip beside it
# and prints the path of the folder's index.html last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
cmake --preset web
cmake --build --preset web
sito=build/web/sito
rm -f build/web/bilurna-web.zip
(cd build/web && cmake -E tar cf bilurna-web.zip --format=zip sito)
echo "$(pwd)/build/web/bilurna-web.zip" >&2
echo "$(pwd)/$sito/index.html"
