#!/usr/bin/env bash
# What a screen reader sees, through AT-SPI on a private D-Bus session under Xvfb: the window
# is a frame, each field is labelled by its captions, and the collision figures are hidden
# until the window grows to show them. Skipped (status 77) where the AT-SPI bus or pyatspi is
# missing.
# Usage: atspi.sh path/to/bilurna
set -euo pipefail
source "$(dirname "$0")/x11_comune.sh"
programma="$1"
albero="$(dirname "$0")/atspi_albero.py"

for strumento in dbus-launch /usr/libexec/at-spi-bus-launcher; do
    command -v "$strumento" >/dev/null || { echo "SKIP: $strumento is missing"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi is missing"; exit 77; }
in_xvfb "$0" "$@"

eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
da_fermare+=("$bus" "$DBUS_SESSION_BUS_PID")
avvia

# A read stuck on the bus ends at the deadline.
leggi() { timeout "$(rimasti)" /usr/bin/python3 "$albero"; }
# The tree shows up once the program has registered on the bus.
registrato() {
    vista=$(leggi 2>/dev/null || true)
    grep -q -P '^text\t' <<<"$vista"
}
aspetta "the program's fields never showed on the accessibility bus" registrato
riga() { grep -P "^$1\t" <<<"$vista" || true; }

[ "$(head -n 1 <<<"$vista" | cut -f 1,2)" = "$(printf 'frame\tBilurna')" ] ||
    fail "the window is not a frame named Bilurna: $(head -n 1 <<<"$vista")"
echo "window: frame"

etichettati=$(grep -c -P '^text\t.*\tshowing\t.+' <<<"$vista" || true)
[ "$etichettati" -eq 9 ] || fail "$etichettati of 9 fields are labelled by a caption"
riga "text" | grep -q -P "^text\tMassa Muro\tshowing\tMassa Muro$" ||
    fail "Edit7 is not labelled by \"Massa Muro\""
riga "text" | grep -q -P "^text\tCoefficiente[^\t]*\tshowing\t0<e<1\tCoefficiente elastico dell'urto$" ||
    fail "Edit9 is not labelled by its two captions"
echo "fields: each labelled by its captions"

pannello() { grep -c -P "^label\t(Qtot|Op\. |Intercetta|Intensità Vel|Angolo Vel|Ek|Int |Ang )[^\t]*\t$1" <<<"$vista" || true; }
[ "$(pannello hidden)" -eq 11 ] || fail "$(pannello hidden) of 11 panel labels hidden at 500 px"
clic $BUTTON4
mostrato() {
    vista=$(leggi)
    [ "$(pannello showing)" -eq 11 ]
}
aspetta "not all 11 panel labels showing at 540 px" mostrato
echo "panel: hidden at 500 px, showing at 540 px"
echo "1 passed, 0 failed"
