#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset run
cmake --build --preset run --target bilurna
exec ./build/run/ui/bilurna
