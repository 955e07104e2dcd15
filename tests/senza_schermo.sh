#!/usr/bin/env bash
# Started with no display at all, the program says so in one Italian line on standard error
# and ends with status 1, instead of Qt's plugin errors and an abort.
# Usage: senza_schermo.sh path/to/bilurna
set -euo pipefail
programma="$1"
errori=$(mktemp)
trap 'rm -f "$errori"' EXIT

fail() {
    echo "FAIL: $*" >&2
    cat "$errori" >&2
    exit 1
}

esito=0
env -i PATH="$PATH" HOME="${HOME:-/tmp}" LANG=C.UTF-8 "$programma" 2>"$errori" >/dev/null || esito=$?
[ "$esito" -eq 1 ] || fail "exit status $esito, expected 1"
atteso="Bilurna: nessuno schermo grafico disponibile (DISPLAY o WAYLAND_DISPLAY non impostati)."
[ "$(cat "$errori")" = "$atteso" ] || fail "standard error is not the one expected line"
echo "no display: status 1, one line"

# Empty variables are no display either.
esito=0
env -i PATH="$PATH" DISPLAY= WAYLAND_DISPLAY= "$programma" 2>"$errori" >/dev/null || esito=$?
[ "$esito" -eq 1 ] && [ "$(wc -l <"$errori")" -eq 1 ] || fail "empty variables: status $esito"
echo "empty DISPLAY and WAYLAND_DISPLAY: status 1, one line"

# A platform named by the user is left to Qt: offscreen needs no display, so the program runs
# until it is stopped.
esito=0
runtime=$(mktemp -d)
env -i PATH="$PATH" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    timeout -s TERM 2 "$programma" 2>"$errori" >/dev/null || esito=$?
rm -rf "$runtime"
[ "$esito" -eq 124 ] || fail "offscreen: exit status $esito, expected to run until stopped"
grep -q "nessuno schermo" "$errori" && fail "offscreen: the no-display line was printed"
echo "QT_QPA_PLATFORM=offscreen: runs"
echo "3 passed, 0 failed"
