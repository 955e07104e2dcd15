#!/usr/bin/env bash
# Installs everything the tests need, builds everything and runs the whole test suite: the
# native suites, the core's suites built for WebAssembly under node, and the web edition's page
# in headless Chromium.
# Usage: scripts/test.sh [dev | asan | wasm | web]   one part alone
set -euo pipefail
cd "$(dirname "$0")/.."

nativo() {
    scripts/install-deps.sh --test
    cmake --preset "$1"
    cmake --build --preset "$1"
    ctest --preset "$1"
}

wasm() {
    scripts/install-deps.sh --wasm
    cmake --preset wasm
    cmake --build --preset wasm
    ctest --preset wasm
}

web() {
    scripts/web.sh >/dev/null
    ctest --preset web
}

case "${1:-}" in
"")
    nativo dev
    wasm
    web
    ;;
wasm) wasm ;;
web) web ;;
*) nativo "$1" ;;
esac
