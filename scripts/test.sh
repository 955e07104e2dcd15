#!/usr/bin/env bash
# Installs everything the tests need, builds everything and runs the whole test suite: the
# native suites, the core's suites built for WebAssembly under node, and the web edition's page
# in Chromium, Firefox ESR and WebKitGTK.
# Usage: scripts/test.sh [dev | asan | wasm | web]   one part alone
set -euo pipefail
cd "$(dirname "$0")/.."

# A build's suites: the preset, then the dependency set it needs.
suite() {
    scripts/install-deps.sh "$2"
    cmake --preset "$1"
    cmake --build --preset "$1"
    ctest --preset "$1"
}

web() {
    scripts/web.sh >/dev/null
    ctest --preset web
}

case "${1:-}" in
"")
    # Every part's packages in one apt-get call: one update and one run of dpkg's triggers
    # instead of three; each part's own call below then finds them there.
    scripts/install-deps.sh --test --wasm --web
    suite dev --test
    suite wasm --wasm
    web
    ;;
wasm) suite wasm --wasm ;;
web) web ;;
*) suite "$1" --test ;;
esac
