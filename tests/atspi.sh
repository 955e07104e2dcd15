#!/usr/bin/env bash
# What a screen reader sees, through AT-SPI on a private D-Bus session under Xvfb: the window
# is a frame; each field is read by its own full name, with no caption linked in its place (a
# caption says whose it is); the title is a heading; the
# scene is an image described in words; the group box is named; the collision figures are out
# of the tree until the window grows to show them, then a named group that reads each figure in
# words, each speed with its direction; after a report the focus is told again where it is.
# Skipped (status 77) where the AT-SPI bus or pyatspi is missing.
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
    grep -q -P '^2\ttext\t' <<<"$vista"
}
aspetta "the program's fields never showed on the accessibility bus" registrato
# The objects of one role, without their depth: role, name, showing, description, labels.
riga() { grep -P "^[0-9]+\t$1\t" <<<"$vista" | cut -f 2- || true; }

[ "$(head -n 1 <<<"$vista" | cut -f 1-3)" = "$(printf '0\tframe\tBilurna')" ] ||
    fail "the window is not a frame named Bilurna: $(head -n 1 <<<"$vista")"
echo "window: frame"

campi=$(riga text)
[ "$(grep -c . <<<"$campi")" -eq 9 ] || fail "not 9 fields: $campi"
grep -q -P '\t.*\t.*\t.*\t.' <<<"$campi" && fail "a field is labelled by a caption: $campi"
for nome in "Velocità Palla: intensità (px/sec)" "Velocità Muro: angolo" "Massa Muro" \
    "Coefficiente elastico dell'urto (0<e<1)"; do
    grep -q -F -x "$(printf 'text\t%s\tshowing\t' "$nome")" <<<"$campi" ||
        fail "no field read as \"$nome\": $campi"
done
didascalie=$(riga label)
for coppia in "Massa Muro|Massa Muro" "Angolo|Velocità Palla: angolo" \
    "0<e<1|Coefficiente elastico dell'urto (0<e<1)"; do
    grep -q -F -x "$(printf 'label\t%s\tshowing\t\t→%s' "${coppia%%|*}" "${coppia#*|}")" <<<"$didascalie" ||
        fail "the caption \"${coppia%%|*}\" is not the label of \"${coppia#*|}\""
done
riga heading | grep -q -P '^heading\tValori iniziali\tshowing' || fail "the title is not a heading"
echo "fields: each read by its full name, each caption the label of its field; the title a heading"

riga panel | grep -q -P '^panel\tValori iniziali\tshowing\t' ||
    fail "the group box is not named \"Valori iniziali\": $(riga panel)"
scena=$(riga image)
grep -q -P '^image\tScena\tshowing\tSistema in moto\. Palla, verde, raggio 30 pixel: .*; velocità \d+ pixel al secondo, direzione [\d,]+ gradi, verso [^.]+\. Muro, blu, raggio 60 pixel: ' \
    <<<"$scena" || fail "the scene is not an image described in words: $scena"
echo "scene: $(cut -f 4 <<<"$scena" | cut -c 1-100)…"

pannello() { grep -c -P "^[0-9]+\tlabel\t(Qtot|Op\. |Intercetta|Intensità Vel|Angolo Vel|Ek|Int |Ang |Velocità (della|del) |Quantità|Fattore|Energia)" <<<"$vista" || true; }
[ "$(pannello)" -eq 0 ] || fail "$(pannello) panel labels in the tree at 500 px"
grep -q "Dati delle collisioni" <<<"$vista" && fail "the hidden panel is in the tree"
clic $BUTTON4
mostrato() {
    vista=$(leggi)
    [ "$(pannello)" -eq 11 ]
}
aspetta "not all 11 panel labels in the tree at 540 px" mostrato
gruppo=$(grep -n -P '^1\tpanel\tDati delle collisioni\tshowing' <<<"$vista" | cut -d : -f 1)
[ -n "$gruppo" ] || fail "the panel is not a group named \"Dati delle collisioni\""
figure=$(tail -n +"$((gruppo + 1))" <<<"$vista" | head -n 11 | cut -f 1,2,3 | sed 's/: .*//')
attese=$(printf '2\tlabel\t%s\n' "Velocità della Palla dopo l'urto, intensità" \
    "Velocità della Palla dopo l'urto, angolo" "Velocità del Muro dopo l'urto, intensità" \
    "Velocità del Muro dopo l'urto, angolo" "Velocità del Muro dopo l'urto (n), intensità" \
    "Velocità del Muro dopo l'urto (n), angolo" "Quantità di moto totale, intensità" \
    "Quantità di moto totale, angolo" "Fattore d'impulso sulla Palla" \
    "Fattore d'impulso sul Muro" "Energia cinetica totale")
[ "$figure" = "$attese" ] || fail "the panel's figures, in their order, are: $figure"
grep -q -P "^2\tlabel\tVelocità della Palla dopo l'urto, intensità: (meno )?\d+(,\d+)? pixel al secondo\t" \
    <<<"$vista" || fail "the ball's speed is not read in words: $(grep Palla <<<"$vista")"
echo "panel: out of the tree at 500 px, a named group of 11 figures in words at 540 px"

# A report: a text that is no number, read at the restart. Once it is dismissed and the window
# is active again (here by hand: no window manager), the last focus told is the button's.
eventi=$(mktemp)
da_rimuovere+=("$eventi")
timeout "$(rimasti)" /usr/bin/python3 "$albero" --eventi 110 >"$eventi" 2>/dev/null &
ascolto=$!
da_fermare+=("$ascolto")
aspetta "the event listener did not start" grep -q listening "$eventi"
scrivi $EDIT1 abc
clic $BUTTON1
clic $BUTTON1
aspetta "no report" grep -q -P '^window:activate\t0\talert\t' "$eventi"
aspetta_finestre 2
rapporto=$(finestre | grep -v -x "$finestra" | head -n 1)
# Each key to the window that has the focus by then: no window manager gives it.
xdotool windowfocus --sync "$rapporto" key Return
aspetta_finestre 1
xdotool windowfocus --sync "$finestra"
ultimo() {
    tail -n +"$(grep -n -P '^window:activate\t0\tframe\t' "$eventi" | tail -n 1 | cut -d : -f 1)" "$eventi" |
        grep -P '^object:state-changed:focused\t1\t' | tail -n 1
}
dopo() {
    [ "$(grep -c -P '^window:activate\t0\tframe\t' "$eventi")" -ge 2 ] &&
        [ "$(ultimo | cut -f 3,4)" = "$(printf 'push button\tFerma il sistema')" ]
}
aspetta "after the report the focus was not told last on \"Ferma il sistema\"" dopo
echo "report: the focus told again on \"Ferma il sistema\""
echo "1 passed, 0 failed"
