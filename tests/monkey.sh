#!/usr/bin/env bash
# Monkey test: random clicks on the four buttons and random texts (invalid ones and extremes
# included) typed into random fields of the real program under Xvfb, for a given time. Fails
# if the program dies, if more than one error dialog is ever open, or if its resident memory
# grows by more than the bound after the warm-up.
# Usage: monkey.sh path/to/bilurna SECONDS [RSS-GROWTH-BOUND-MB] [SEED]
set -euo pipefail
# Run by hand, the waits' deadline (tests/scadenza.sh) leaves ten minutes beyond the given time.
export BILURNA_LIMITE=${BILURNA_LIMITE:-$((${2:-0} + 600))}
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
programma="$1"
durata="$2"
limite_mb="${3:-20}"
RANDOM="${4:-1215}"

campi=("656 91" "656 115" "656 139" "656 163" "656 227" "656 251" "656 275" "656 299" "680 343")
pulsanti=("$BUTTON1" "$BUTTON2" "$BUTTON3" "$BUTTON4")
testi=("300" "-30" "0" "3" "-3" "10" "60" "2.5" "1,5" "  7 " "1e300" "-1e300" "1e-300" "1e400"
    "1e-400" "999999999999" "abc" "" "nan" "inf" "1e" "." "-" "+5" "0.0001" "5e22" "-720")

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }

avvia
inizio=$SECONDS
azioni=0
dialoghi=0
base_kb=""
massimo_kb=0
# The given time of use, within the test's deadline (tests/scadenza.sh).
while [ $((SECONDS - inizio)) -lt "$durata" ] && in_tempo; do
    case $((RANDOM % 5)) in
    0 | 1) clic ${pulsanti[RANDOM % 4]} ;;
    2 | 3) scrivi ${campi[RANDOM % 9]} "${testi[RANDOM % ${#testi[@]}]}" ;;
    4) clic $BUTTON1 ;;
    esac
    azioni=$((azioni + 1))
    kill -0 "$pid" 2>/dev/null || fail "the program died after $azioni actions"
    aperte=$(finestre | wc -l)
    [ "$aperte" -le 2 ] || fail "$((aperte - 1)) error dialogs open at once"
    if [ "$aperte" -eq 2 ]; then
        dialoghi=$((dialoghi + 1))
        xdotool key Return
        sleep 0.1
    fi
    if [ $((SECONDS - inizio)) -ge 5 ]; then
        attuale=$(rss_kb)
        [ -n "$base_kb" ] || base_kb=$attuale
        [ "$attuale" -le "$massimo_kb" ] || massimo_kb=$attuale
    fi
done
[ $((SECONDS - inizio)) -ge "$durata" ] ||
    fail "the deadline came after $((SECONDS - inizio)) of the $durata seconds of use"
crescita_kb=$(( ${massimo_kb:-0} - ${base_kb:-0} ))
echo "actions: $azioni, dialogs dismissed: $dialoghi, RSS after warm-up: ${base_kb} kB, growth: ${crescita_kb} kB"
[ "$crescita_kb" -le $((limite_mb * 1024)) ] || fail "resident memory grew by ${crescita_kb} kB"
echo "1 passed, 0 failed"
