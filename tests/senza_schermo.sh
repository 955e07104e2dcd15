#!/usr/bin/env bash
# Started without a display it can use, the program says so in one Italian line on standard
# error and ends with status 1, instead of Qt's plugin errors and an abort: no display variable,
# a display nobody serves, a display that refuses it, X11 named with no display, a Wayland
# socket left behind by a compositor that has gone.
# Usage: senza_schermo.sh path/to/bilurna
set -euo pipefail
# Every wait below ends at the one deadline.
source "$(dirname "$0")/scadenza.sh"
programma="$1"
lavoro=$(mktemp -d)
errori="$lavoro/errori"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$lavoro"' EXIT
chmod 700 "$lavoro"
atteso="Bilurna: nessuno schermo grafico disponibile (DISPLAY o WAYLAND_DISPLAY non impostati o non raggiungibili)."
passati=0

fail() {
    echo "FAIL: $*" >&2
    cat "$errori" >&2
    exit 1
}

# Runs the program in a bare environment plus the given variables; it must print the one line
# and end with status 1.
senza_schermo() {
    local caso=$1 esito=0
    shift
    env -i PATH="$PATH" HOME="${HOME:-/tmp}" LANG=C.UTF-8 XDG_RUNTIME_DIR="$lavoro" "$@" \
        timeout -s KILL "$(rimasti)" "$programma" 2>"$errori" >/dev/null || esito=$?
    [ "$esito" -eq 1 ] || fail "$caso: exit status $esito, expected 1"
    [ "$(cat "$errori")" = "$atteso" ] || fail "$caso: standard error is not the one expected line"
    echo "$caso: status 1, one line"
    passati=$((passati + 1))
}

senza_schermo "no display"
# Empty variables are no display either.
senza_schermo "empty DISPLAY and WAYLAND_DISPLAY" DISPLAY= WAYLAND_DISPLAY=
senza_schermo "DISPLAY=:199, served by nobody" DISPLAY=:199
senza_schermo "QT_QPA_PLATFORM=xcb without DISPLAY" QT_QPA_PLATFORM=xcb

# A platform Qt cannot start, whatever the reason (here: no such plugin), found out by Qt itself
# while the application is being made: the same line, not Qt's abort.
senza_schermo "QT_QPA_PLATFORM naming no plugin" QT_QPA_PLATFORM=nessuna

# A socket left behind by a compositor that has gone: the file is there, nobody listens.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$lavoro/wayland-9"
[ -S "$lavoro/wayland-9" ] || fail "could not leave a socket behind"
senza_schermo "stale WAYLAND_DISPLAY" WAYLAND_DISPLAY=wayland-9
senza_schermo "stale WAYLAND_DISPLAY, Wayland session" WAYLAND_DISPLAY=wayland-9 XDG_SESSION_TYPE=wayland
senza_schermo "stale WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland" WAYLAND_DISPLAY=wayland-9 \
    QT_QPA_PLATFORM=wayland
senza_schermo "stale WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY=wayland-9 \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:199

# A display that admits only the holders of its cookie.
touch "$lavoro/autorita"
xauth -q -f "$lavoro/autorita" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
exec 3>"$lavoro/numero"
Xvfb -displayfd 3 -auth "$lavoro/autorita" -nolisten tcp -screen 0 640x480x24 \
    >/dev/null 2>&1 &
server=$!
exec 3>&-
servito() { [ -s "$lavoro/numero" ] || ! kill -0 "$server" 2>/dev/null; }
fino_a servito || true
numero=$(head -n 1 "$lavoro/numero")
[ -n "$numero" ] || fail "Xvfb did not start"
xauth -q -f "$lavoro/autorita" add ":$numero" . \
    "$(xauth -f "$lavoro/autorita" list :0 | awk '{print $3}')"
senza_schermo "a display that refuses the program" DISPLAY=":$numero" \
    XAUTHORITY="$lavoro/nessuna"

# Runs the program in a bare environment plus the given variables for the given seconds; it
# must keep running until stopped, without the no-display line.
gira_fino_allo_stop() {
    local caso=$1 secondi=$2 esito=0
    shift 2
    env -i PATH="$PATH" XDG_RUNTIME_DIR="$lavoro" "$@" \
        timeout -s TERM "$secondi" "$programma" 2>"$errori" >/dev/null || esito=$?
    [ "$esito" -eq 124 ] || fail "$caso: exit status $esito, expected to run until stopped"
    grep -q "nessuno schermo" "$errori" && fail "$caso: the no-display line was printed"
    echo "$caso: runs"
    passati=$((passati + 1))
}

# With its cookie the same display takes it.
gira_fino_allo_stop "the same display with its cookie" 3 DISPLAY=":$numero" \
    XAUTHORITY="$lavoro/autorita"
# A platform named by the user that needs no display is left to Qt.
gira_fino_allo_stop "QT_QPA_PLATFORM=offscreen" 2 QT_QPA_PLATFORM=offscreen
echo "$passati passed, 0 failed"
