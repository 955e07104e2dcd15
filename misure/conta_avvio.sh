#!/usr/bin/env bash
# Start-up counted in instructions: from the launch to the window's first exposure drawn, Bilurna
# against the floor program (misure/pavimento.cpp), each run once under callgrind in Xvfb with
# the measuring build. Unlike a timing, no load on the machine moves the count.
# Under callgrind a program runs tens of times slower, so the 30 ms clocks may tick before the
# window is drawn, which they never do at full speed: their share is printed and taken out.
# Usage: misure/conta_avvio.sh
#        BILURNA_AVVIO_PROGRAMMA=path misure/conta_avvio.sh   counts another measuring build
set -euo pipefail
cd "$(dirname "$0")/.."

. misure/comune.sh
costruisci_e_avvia_in_xvfb "$0" "$@"

programma="${BILURNA_AVVIO_PROGRAMMA:-build/figures/ui/bilurna}"
sessione_xcb
export BILURNA_MISURE_SOLO_AVVIO=1
risultati=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$risultati"' EXIT

# One count: "total ticks", instructions to the drawn window and those of the clocks' ticks.
# The program ends once the window is drawn: the dump before that quit holds the start-up alone.
conta() {
    local programma=$1 cartella=$2
    mkdir -p "$cartella"
    valgrind --tool=callgrind --callgrind-out-file="$cartella/cg.%p" \
        --dump-before='QCoreApplication::quit()' "$programma" >"$cartella/uscita" 2>&1
    local dump
    dump=$(ls "$cartella"/cg.*.1)
    local totale tick
    totale=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$dump")
    tick=$(callgrind_annotate --inclusive=yes --threshold=100 "$dump" 2>/dev/null |
        awk '!visto && /QTimer::timeout\(/ { gsub(",", "", $1); print $1; visto = 1 }')
    echo "$totale ${tick:-0}"
}

read -r bilurna tick_bilurna < <(conta "$programma" "$risultati/bilurna")
read -r pavimento tick_pavimento < <(conta build/figures/misure/pavimento "$risultati/pavimento")
awk -v a="$bilurna" -v ta="$tick_bilurna" -v b="$pavimento" -v tb="$tick_pavimento" 'BEGIN {
    printf "Instructions from the launch to the drawn window (millions):\n"
    printf "  %-24s %9s %9s %7s\n", "", "bilurna", "floor", "ratio"
    printf "  %-24s %9.2f %9.2f %7.3f\n", "counted", a / 1e6, b / 1e6, a / b
    printf "  %-24s %9.2f %9.2f\n", "of which clock ticks", ta / 1e6, tb / 1e6
    printf "  %-24s %9.2f %9.2f %7.3f\n", "without the ticks", (a - ta) / 1e6, (b - tb) / 1e6,
        (a - ta) / (b - tb)
}'
