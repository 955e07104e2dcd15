#!/usr/bin/env bash
# The screenshots in the README: the real program under Xvfb at 100 % and 200 %
# (QT_SCALE_FACTOR=2), with both overlays and the collision panel shown, then stopped.
# Usage: docs/schermate.sh path/to/bilurna [output-dir]
set -euo pipefail
programma=$(realpath "$1")
uscita=$(realpath "${2:-$(dirname "$0")}")

if [ -z "${BILURNA_XVFB:-}" ]; then
    export BILURNA_XVFB=1
    exec xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp -noreset" "$0" "$@"
fi

for scala in 1 2; do
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scala "$programma" &
    pid=$!
    finestra=""
    for _ in $(seq 100); do
        finestra=$(xdotool search --onlyvisible --name '^Bilurna$' 2>/dev/null | head -n 1 || true)
        [ -n "$finestra" ] && break
        sleep 0.1
    done
    [ -n "$finestra" ] || { echo "no window" >&2; exit 1; }
    sleep 1
    # Button2, Button3, Button4, then Button1 (stop), at their centres in device pixels.
    for punto in "612 417" "612 449" "612 481" "612 385"; do
        set -- $punto
        xdotool mousemove --window "$finestra" $(($1 * scala)) $(($2 * scala)) click 1
        sleep 0.3
    done
    # Away from the buttons, so that none is drawn hovered.
    xdotool mousemove --window "$finestra" 5 5
    sleep 0.8
    /usr/bin/import -window "$finestra" "$uscita/bilurna-$((scala * 100)).png"
    kill "$pid"
    wait "$pid" || true
    rm -rf "$runtime"
done
