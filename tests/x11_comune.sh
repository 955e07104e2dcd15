# Shared by the tests that drive the real program under Xvfb: sourced, not run.
# Expects $programma (the bilurna executable); sets $pid and $finestra. Every wait here ends at
# the script's one deadline (tests/scadenza.sh).

. "$(dirname "${BASH_SOURCE[0]}")/scadenza.sh"
. "$(dirname "${BASH_SOURCE[0]}")/schermo_xvfb.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What the script leaves behind however it ends, a failure included: processes to stop, then
# files and folders to remove. Add to them; the trap is this file's.
da_fermare=()
da_rimuovere=()
pulisci() {
    local processo
    for processo in "${da_fermare[@]}"; do
        kill "$processo" 2>/dev/null || true
    done
    rm -rf "${da_rimuovere[@]}"
}
trap pulisci EXIT

# Waits until the command succeeds, asking again every tenth of a second; fails with the message
# at the deadline.
aspetta() { # message, then the command
    local messaggio=$1
    shift
    fino_a "$@" || fail "$messaggio"
}

finestre() { { xdotool search --onlyvisible --name '^Bilurna$' 2>/dev/null || true; } | sort; }

# Waits until exactly the given number of windows titled Bilurna is shown.
aspetta_finestre() {
    local attese=$1 trovate=0
    mostrate() {
        trovate=$(finestre | wc -l)
        [ "$trovate" -eq "$attese" ]
    }
    fino_a mostrate ||
        fail "expected $attese windows titled Bilurna, found $trovate;" \
            "the program's standard error: $(cat "${errori:-/dev/null}" 2>/dev/null)"
}

# Starts the program, with its standard error kept in $errori, and waits for its window.
avvia() {
    sessione_xcb
    errori=$(mktemp)
    "$programma" 2>"$errori" &
    pid=$!
    da_fermare+=("$pid")
    da_rimuovere+=("$XDG_RUNTIME_DIR" "$errori")
    aspetta_finestre 1
    finestra=$(finestre | head -n 1)
}

terminato() { ! kill -0 "$pid" 2>/dev/null; }

# Waits until the program ends by itself (a close, a shortcut) and checks that it ended cleanly:
# status 0 and, in a sanitizer build, no report on its standard error. $1 names the case.
aspetta_fine() {
    local caso=$1 esito=0
    aspetta "$caso: still running" terminato
    wait "$pid" || esito=$?
    if [ "$esito" -ne 0 ] || grep -q -E 'Sanitizer' "$errori"; then
        cat "$errori" >&2
        fail "$caso: exit status $esito, or a sanitizer's report on standard error"
    fi
}

dimensione() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'; }

# Clicks at a point given in client coordinates of the main window.
clic() {
    xdotool mousemove --window "$finestra" "$1" "$2" click 1
    sleep 0.2
}

# Control centres, in client coordinates (the group box stands at 500, -3).
readonly EDIT1="656 91" EDIT7="656 299" EDIT9="680 343" BUTTON1="612 385" BUTTON2="612 417" BUTTON3="612 449" BUTTON4="612 481"

# Types a text into the field at the given point, replacing what it held.
scrivi() {
    xdotool mousemove --window "$finestra" "$1" "$2" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 -- "$3"
}

# Number of pixels of one exact colour in an image file.
pixel_di() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Waits until the window shows both discs, drawn as circles with their velocity arrows (190
# and 380 pixels or so at the designed radii); they start on top of each other and part
# within a few frames. The screenshot goes to the given file.
aspetta_scena() {
    local schermata=$1 verdi=0 blu=0
    disegnata() {
        import -window "$finestra" "$schermata"
        verdi=$(pixel_di "$schermata" '#008000')
        blu=$(pixel_di "$schermata" '#0000FF')
        [ "$verdi" -gt 100 ] && [ "$blu" -gt 100 ]
    }
    fino_a disegnata || fail "scene not drawn: $verdi green, $blu blue pixels"
    echo "scene drawn: $verdi green and $blu blue pixels"
}

# Qt hands the window icon to X11 as _NET_WM_ICON, in as many sizes as fit one request;
# without an icon of its own the window has none at all.
controlla_icona() {
    local dimensioni
    dimensioni=$(xprop -id "$finestra" _NET_WM_ICON |
        sed -n 's/^[[:space:]]*Icon (\([0-9]* x [0-9]*\)):.*/\1/p' | paste -sd ',')
    [ -n "$dimensioni" ] || fail "the window has no icon"
    echo "window icon sizes: $dimensioni"
}
