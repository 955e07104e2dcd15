#!/usr/bin/env bash
# End to end: the real program in a real X server, driven with xdotool as a user would.
# Usage: e2e_xdotool.sh path/to/bilurna
set -euo pipefail
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
programma="$1"

avvia
[ "$(dimensione "$finestra")" = "730x500" ] || fail "start size $(dimensione "$finestra")"
echo "window found: 730x500"

# Button4 shows the collision panel.
clic $BUTTON4
con_pannello() { [ "$(dimensione "$finestra")" = "730x540" ]; }
aspetta "after Button4: not 730x540" con_pannello
echo "Button4: 730x540"

# A bad speed in Edit1, then stop and start: the error dialog opens.
scrivi $EDIT1 "abc"
clic $BUTTON1
clic $BUTTON1
aspetta_finestre 2
echo "error dialog shown"
# Centred on the window: the centres of the two agree within a pixel (no window manager here,
# so no frames).
dialogo=$(finestre | grep -v -x "$finestra" | head -n 1)
centro() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width/ {w=$2} /Height/ {h=$2} END {print 2*x+w, 2*y+h}'
}
read -r fx fy < <(centro "$finestra")
read -r dx dy < <(centro "$dialogo")
[ $(( (dx-fx)*(dx-fx) <= 4 && (dy-fy)*(dy-fy) <= 4 )) -eq 1 ] ||
    fail "dialog centre off the window's by $(( (dx-fx)/2 )), $(( (dy-fy)/2 )) px"
echo "error dialog centred on the window"
# The modal dialog holds the keyboard focus: Enter dismisses it.
xdotool key Return
aspetta_finestre 1
echo "dialog dismissed"

# Masses summing to zero with the centre-of-mass overlay on, and a bad coefficient: the restart
# reports the coefficient, and every frame meanwhile divides by zero. That fault is reported
# once the first report is dismissed.
scrivi $EDIT1 "300"
scrivi $EDIT7 "-3"
scrivi $EDIT9 "abc"
clic $BUTTON3
clic $BUTTON1
clic $BUTTON1
aspetta_finestre 2
primo=$(finestre | grep -v -x "$finestra")
xdotool key Return
secondo=""
un_altro_rapporto() {
    secondo=$(finestre | grep -v -x -e "$finestra" -e "$primo" || true)
    [ -n "$secondo" ]
}
aspetta "the division by zero was never reported" un_altro_rapporto
echo "a frame fault that began under another report is reported after it"
xdotool key Return
aspetta_finestre 1

kill -0 "$pid" 2>/dev/null || fail "the program is gone"
echo "1 passed, 0 failed"
