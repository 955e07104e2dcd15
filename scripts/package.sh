#!/usr/bin/env bash
# Builds the release binary (no tests) and the Debian package with CPack; the package's path
# is the last line printed. Installs the packaging set first (scripts/install-deps.sh --package).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package >&2
cmake --preset release >&2
cmake --build --preset release >&2
uscita=build/release/pacchetto
rm -rf "$uscita"
cpack --config build/release/CPackConfig.cmake -B "$uscita" >&2
pacchetti=("$uscita"/bilurna_*.deb)
if [ "${#pacchetti[@]}" -ne 1 ] || [ ! -f "${pacchetti[0]}" ]; then
    echo "package.sh: expected one package in $uscita" >&2
    exit 1
fi
realpath "${pacchetti[0]}"
