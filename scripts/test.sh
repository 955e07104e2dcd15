#!/usr/bin/env bash
# Installs everything the tests need, builds everything and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (dev by default; asan for the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/install-deps.sh --test
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
