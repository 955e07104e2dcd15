#!/usr/bin/env bash
# The window on a 1920 x 1080 screen under Xvfb as a user meets it: the collision panel wholly on
# the screen at 150 % and 200 %, the designed size kept through a change of the desktop's scale
# while running (XSETTINGS Xft/DPI through xsettingsd), fonts of its own under the qt6ct theme,
# Ctrl+Q, and a report that stays open while Return or Space is held down.
# Usage: schermi.sh path/to/bilurna [folder for the screenshots]
set -euo pipefail
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
programma="$1"
schermate="${2:-}"
lavoro=$(mktemp -d)
da_rimuovere+=("$lavoro")
passati=0

# Left, top, width and height of a window, in device pixels.
geometria() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}'
}

# Waits until the window's geometry matches the pattern (left top width height).
aspetta_geometria() {
    local attesa=$1 g=""
    a_posto() {
        g=$(geometria "$finestra")
        [[ "$g" =~ $attesa ]]
    }
    fino_a a_posto || fail "window at $g, expected $attesa"
}

sullo_schermo() {
    local x y w h
    read -r x y w h < <(geometria "$finestra")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ]
}

# Waits until the window is wholly on the 1920x1080 screen.
intera() {
    aspetta "$1: the window is not wholly on the 1920x1080 screen" sullo_schermo
}

# Pixels darker than mid grey in a region of the window: drawn text.
scuri() {
    import -window "$1" -crop "$2" +repage "$lavoro/regione.png"
    convert "$lavoro/regione.png" -colorspace gray -threshold 50% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}

salva() {
    if [ -n "$schermate" ]; then
        import -window "$finestra" -resize "$2" "$lavoro/s.png"
        # Small files: a palette of 32 colours, undithered, is plenty for controls.
        convert "$lavoro/s.png" +dither -colors 32 -strip "$schermate/$1"
        echo "screenshot: $schermate/$1"
    fi
}

# Whether a client owns the XSETTINGS selection of screen 0, as xsettingsd does once it serves.
impostazioni_servite() {
    python3 - <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
schermo = x.XOpenDisplay(None)
sys.exit(0 if schermo and x.XGetSelectionOwner(schermo, x.XInternAtom(schermo, b"_XSETTINGS_S0", 0)) else 1)
PY
}

ferma() {
    kill "$pid" 2>/dev/null || true
    aspetta "the program did not end when asked to (SIGTERM)" terminato
    wait "$pid" 2>/dev/null || true
}

# 1. The panel at 150 % and 200 %: Button4 grows the window, and it moves up to stay whole.
for scala in 1.5 2; do
    export QT_SCALE_FACTOR=$scala
    avvia
    xdotool mousemove --window "$finestra" "$(awk "BEGIN {print int(612 * $scala)}")" \
        "$(awk "BEGIN {print int(481 * $scala)}")" click 1
    aspetta_geometria "^[0-9]+ [0-9]+ $(awk "BEGIN {print 730 * $scala}") $(awk "BEGIN {print 540 * $scala}")\$"
    intera "panel at ${scala}x"
    echo "panel at ${scala}x: $(geometria "$finestra"), wholly on the screen"
    [ "$scala" = 2 ] && salva pannello-200.png 50%
    ferma
    unset QT_SCALE_FACTOR
    passati=$((passati + 1))
done

# 2. The desktop's scale changes while the program runs: 96 -> 192 -> 96 dpi.
echo 'Xft/DPI 98304' >"$lavoro/xsettingsd.conf"
xsettingsd -c "$lavoro/xsettingsd.conf" >/dev/null 2>&1 &
impostazioni=$!
da_fermare+=("$impostazioni")
aspetta "xsettingsd never took the XSETTINGS selection" impostazioni_servite
avvia
[ "$(geometria "$finestra")" = "1160 193 730 500" ] || fail "start at $(geometria "$finestra")"
titolo_96=$(scuri "$finestra" 151x29+516+13)
[ "$titolo_96" -gt 50 ] || fail "the title is not drawn at 96 dpi"
echo 'Xft/DPI 196608' >"$lavoro/xsettingsd.conf"
kill -HUP "$impostazioni"
aspetta_geometria '^[0-9]+ [0-9]+ 1460 1000$'
intera "at 192 dpi"
titolo_192() { [ "$(scuri "$finestra" 302x58+1032+26)" -gt 100 ]; }
aspetta "the title is not drawn at 192 dpi" titolo_192
aspetta_scena "$lavoro/scena.png"
# Every part drawn anew: a part left as the screen held it shows the X server's black.
neri=$(convert "$lavoro/scena.png" -alpha off -colorspace gray -threshold 0 -negate \
    -format '%[fx:round(mean*w*h)]' info:)
[ "$neri" -lt 20000 ] || fail "192 dpi: $neri black pixels, parts of the window not drawn"
echo "192 dpi: $(geometria "$finestra"), 730x500 logical, whole, title and scene drawn ($neri black pixels)"
salva scala-192.png 50%
echo 'Xft/DPI 98304' >"$lavoro/xsettingsd.conf"
kill -HUP "$impostazioni"
aspetta_geometria '^[0-9]+ [0-9]+ 730 500$'
titolo_di_nuovo_96() { [ "$(scuri "$finestra" 151x29+516+13)" -eq "$titolo_96" ]; }
aspetta "back at 96 dpi the title differs from the start" titolo_di_nuovo_96
echo "back at 96 dpi: $(geometria "$finestra"), the title drawn as at the start"
ferma
kill "$impostazioni"
passati=$((passati + 2))

# 3. The window's own fonts under qt6ct (an empty configuration): the same pixels as without.
avvia
aspetta_scena "$lavoro/scena.png" # the window painted whole
import -window "$finestra" -crop 229x500+500+0 +repage "$lavoro/senza_tema.png"
ferma
mkdir -p "$lavoro/config"
XDG_CONFIG_HOME="$lavoro/config" QT_QPA_PLATFORMTHEME=qt6ct avvia
aspetta_scena "$lavoro/scena.png"
import -window "$finestra" -crop 229x500+500+0 +repage "$lavoro/qt6ct.png"
ferma
diversi=$(compare -metric AE "$lavoro/senza_tema.png" "$lavoro/qt6ct.png" null: 2>&1 || true)
[ "$diversi" = 0 ] || fail "under qt6ct $diversi pixels of the controls differ"
echo "qt6ct: the controls are drawn as without a theme"
passati=$((passati + 1))

# 4. Ctrl+Q closes the window; the program ends with status 0.
avvia
# Without a window manager the window has the keyboard once clicked.
xdotool mousemove --window "$finestra" 250 250 click 1
ha_la_tastiera() { [ "$(xdotool getwindowfocus)" = "$finestra" ]; }
aspetta "the window never had the keyboard after the click" ha_la_tastiera
xdotool key ctrl+q
aspetta_fine "Ctrl+Q"
echo "Ctrl+Q: closed, status 0"
passati=$((passati + 1))

# 5. Return held down on Button1 restarting with a bad field: the report opens under the held
# key, and its auto-repeat leaves it open; a new press dismisses it. A few samples.
avvia
scrivi $EDIT1 "abc"
clic $BUTTON1 # stopped; the focus is on Button1
for campione in 1 2 3 4 5; do
    xdotool keydown Return
    aspetta_finestre 2
    sleep 1.5 # the key repeats from 660 ms on
    [ "$(finestre | wc -l)" -eq 2 ] || fail "sample $campione: the report closed while Return was held"
    xdotool keyup Return
    sleep 0.2
    [ "$(finestre | wc -l)" -eq 2 ] || fail "sample $campione: the report closed at the release"
    xdotool key Return
    aspetta_finestre 1
    # Back to Button1, stopped, for the next sample.
    clic $BUTTON1
    clic $BUTTON1
    aspetta_finestre 2
    xdotool key Return
    aspetta_finestre 1
    clic $BUTTON1
done
echo "Return held: the report stayed open in 5 of 5 samples"

# 6. Space held down on Button1, likewise. Space clicks on its release: the report opens at the
# first repeat's release when X11 sends the repeat as a release and a press Qt cannot pair, else
# at the key's release; either way the repeats and the release leave it open.
for campione in 1 2 3 4 5; do
    xdotool keydown space
    sleep 1.5
    xdotool keyup space
    aspetta_finestre 2
    sleep 0.2
    [ "$(finestre | wc -l)" -eq 2 ] || fail "sample $campione: the report closed while Space was held"
    xdotool key space
    aspetta_finestre 1
    clic $BUTTON1
    clic $BUTTON1
    aspetta_finestre 2
    xdotool key space
    aspetta_finestre 1
    clic $BUTTON1
done
echo "Space held: the report stayed open in 5 of 5 samples"
ferma
passati=$((passati + 1))
echo "$passati passed, 0 failed"
