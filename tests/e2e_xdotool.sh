#!/usr/bin/env bash
# End to end: the real program in a real X server, driven with xdotool as a user would.
# Usage: e2e_xdotool.sh path/to/bilurna   (starts its own Xvfb through xvfb-run)
set -euo pipefail

if [ -z "${BILURNA_E2E_INNER:-}" ]; then
    export BILURNA_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$@"
fi

programma="$1"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"

"$programma" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits until `xdotool search` finds exactly the given number of windows titled Bilurna.
aspetta_finestre() {
    local attese=$1
    for _ in $(seq 100); do
        local trovate
        trovate=$( { xdotool search --onlyvisible --name '^Bilurna$' 2>/dev/null || true; } | wc -l)
        [ "$trovate" -eq "$attese" ] && return 0
        sleep 0.1
    done
    fail "expected $attese windows titled Bilurna, found $trovate"
}

dimensione() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'; }

# Clicks at a point given in client coordinates of the main window.
clic() {
    xdotool mousemove --window "$finestra" "$1" "$2" click 1
    sleep 0.2
}

aspetta_finestre 1
finestra=$(xdotool search --onlyvisible --name '^Bilurna$' | head -n 1)
[ "$(dimensione "$finestra")" = "730x500" ] || fail "start size $(dimensione "$finestra")"
echo "window found: 730x500"

# Button4 (group box at 500,-3; button at 8,472, 209 x 25) shows the collision panel.
clic 612 481
for _ in $(seq 50); do
    [ "$(dimensione "$finestra")" = "730x540" ] && break
    sleep 0.1
done
[ "$(dimensione "$finestra")" = "730x540" ] || fail "after Button4: $(dimensione "$finestra")"
echo "Button4: 730x540"

# A bad speed in Edit1 (112,84), then stop and start with Button1 (8,376).
clic 656 91
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "abc"
clic 612 385
clic 612 385
aspetta_finestre 2
echo "error dialog shown"
# The modal dialog holds the keyboard focus: Enter dismisses it.
xdotool key Return
aspetta_finestre 1
echo "dialog dismissed"

kill -0 "$pid" 2>/dev/null || fail "the program is gone"
echo "1 passed, 0 failed"
