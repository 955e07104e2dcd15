#!/usr/bin/env bash
# The program on Wayland: weston's headless compositor with its own runtime directory and
# socket, the program on Qt's wayland platform. It must start, draw its window (a screenshot
# through weston's screenshooter shows the discs and the scene) with nothing on standard error,
# and end with status 0 when the session asks it to (SIGTERM).
# Skipped (status 77) only where weston itself cannot start.
# Usage: wayland.sh path/to/bilurna
set -euo pipefail
# Every wait below ends at the one deadline.
source "$(dirname "$0")/scadenza.sh"
programma="$1"
salta=77

lavoro=$(mktemp -d)
chmod 700 "$lavoro"
weston_pid=""
pid=""
termina() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$lavoro"
}
trap termina EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$lavoro/errori" ] && cat "$lavoro/errori" >&2
    exit 1
}

if ! command -v weston >/dev/null; then
    echo "SKIP: weston is not installed"
    exit "$salta"
fi
export XDG_RUNTIME_DIR="$lavoro"
# Under the sanitizers: Qt's Wayland plugin starts Mesa's EGL, whose DRI driver is unloaded before
# the leak check, and the fast unwinder stops in the driver's code; the full one reaches the EGL
# frames tests/lsan.supp names.
if [ -n "${LSAN_OPTIONS:-}" ]; then
    export LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"
fi
presa="bilurna-$$"
# Pixman renders the desktop, so that the screenshooter has pixels to read; --debug lets any
# client take a screenshot.
weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 --socket="$presa" \
    --no-config --idle-time=0 --debug >"$lavoro/weston.log" 2>&1 &
weston_pid=$!
# Skipped where weston gives up; a weston still starting at the deadline fails.
in_ascolto() { [ -S "$lavoro/$presa" ] || ! kill -0 "$weston_pid" 2>/dev/null; }
fino_a in_ascolto || fail "weston never made its socket"
if [ ! -S "$lavoro/$presa" ]; then
    echo "SKIP: weston cannot start here:"
    tail -n 5 "$lavoro/weston.log"
    exit "$salta"
fi
echo "weston started on $presa"

env -u DISPLAY WAYLAND_DISPLAY="$presa" QT_QPA_PLATFORM=wayland "$programma" \
    2>"$lavoro/errori" >/dev/null &
pid=$!

# Waits until the window is drawn: the discs show in a screenshot, one other than the file $2
# when it is given (a later frame: the discs have moved). $1 prefixes the failure; the screenshot
# is left in $lavoro/scena.png.
aspetta_disegno() {
    disegnata=false
    while in_tempo; do
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || fail "${1}the program ended on start-up"
        rm -f "$lavoro"/wayland-screenshot-*.png
        (cd "$lavoro" && WAYLAND_DISPLAY="$presa" timeout "$(rimasti)" weston-screenshooter \
            >/dev/null 2>&1) || continue
        schermata=$(ls "$lavoro"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
        [ -n "$schermata" ] || continue
        colori=$(/usr/bin/convert "$schermata" -format %c histogram:info:- 2>/dev/null)
        # The ball's green, the second disc's blue and the scene's background.
        if grep -q -i '#008000' <<<"$colori" && grep -q -i '#0000FF' <<<"$colori" \
            && grep -q -i '#F4F7FC' <<<"$colori" \
            && { [ -z "${2:-}" ] || ! cmp -s "$schermata" "$2"; }; then
            mv "$schermata" "$lavoro/scena.png"
            disegnata=true
            break
        fi
    done
    $disegnata || fail "${1}no frame of the scene in weston's screenshots"
}

aspetta_disegno ""
echo "the scene is drawn"
cp "$lavoro/scena.png" "$lavoro/prima.png"

# Asks the program to end as a session does (SIGTERM) and expects status 0; $1 prefixes the
# failure.
chiedi_fine() {
    kill -TERM "$pid"
    local esito=0
    terminato() { ! kill -0 "$pid" 2>/dev/null; }
    fino_a terminato || fail "${1}still running after SIGTERM"
    wait "$pid" || esito=$?
    pid=""
    [ "$esito" -eq 0 ] || fail "${1}exit status $esito after SIGTERM"
}

# Running: it draws frames on, the discs moving.
aspetta_disegno "while running: " "$lavoro/prima.png"
chiedi_fine ""
[ ! -s "$lavoro/errori" ] || fail "standard error is not empty"
echo "SIGTERM: status 0, nothing on standard error"

# Without QT_QPA_PLATFORM, Qt takes Wayland where WAYLAND_DISPLAY is set: so does the program's
# own check of the displays, and it starts (here without any X11 display at all).
env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$lavoro" WAYLAND_DISPLAY="$presa" \
    "$programma" \
    2>"$lavoro/errori" >/dev/null &
pid=$!
aspetta_disegno "with WAYLAND_DISPLAY alone: "
chiedi_fine "with WAYLAND_DISPLAY alone: "
echo "WAYLAND_DISPLAY alone: runs on Wayland"
echo "2 passed, 0 failed"
