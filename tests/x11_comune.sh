# Shared by the tests that drive the real program under Xvfb: sourced, not run.
# Expects $programma (the bilurna executable); sets $pid and $finestra.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the calling script again inside its own Xvfb server, once.
in_xvfb() {
    if [ -z "${BILURNA_XVFB:-}" ]; then
        export BILURNA_XVFB=1
        exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
    fi
}

finestre() { { xdotool search --onlyvisible --name '^Bilurna$' 2>/dev/null || true; } | sort; }

# Waits until exactly the given number of windows titled Bilurna is shown.
aspetta_finestre() {
    local attese=$1 trovate=0
    for _ in $(seq 100); do
        trovate=$(finestre | wc -l)
        [ "$trovate" -eq "$attese" ] && return 0
        sleep 0.1
    done
    fail "expected $attese windows titled Bilurna, found $trovate"
}

# Starts the program, with its standard error kept in $errori, and waits for its window.
avvia() {
    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    chmod 700 "$XDG_RUNTIME_DIR"
    errori=$(mktemp)
    "$programma" 2>"$errori" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR" "$errori"' EXIT
    aspetta_finestre 1
    finestra=$(finestre | head -n 1)
}

dimensione() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'; }

# Clicks at a point given in client coordinates of the main window.
clic() {
    xdotool mousemove --window "$finestra" "$1" "$2" click 1
    sleep 0.2
}

# Control centres, in client coordinates (the group box stands at 500, -3).
readonly EDIT1="656 91" BUTTON1="612 385" BUTTON2="612 417" BUTTON3="612 449" BUTTON4="612 481"

# Types a text into the field at the given point, replacing what it held.
scrivi() {
    xdotool mousemove --window "$finestra" "$1" "$2" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 -- "$3"
}
