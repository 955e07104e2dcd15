#!/usr/bin/env bash
# Whole-program figures: builds a release binary with timing compiled in and measures it side
# by side with the floor program (misure/pavimento.cpp) under Xvfb, on this machine, in one
# run: launch to first frame, peak resident memory, CPU time over a run of 10 s with the
# default values, and the mean and worst period of each of the three 30 ms timers.
# Usage: misure/figures.sh [RUNS]   (3 runs of each program by default; medians are printed)
set -euo pipefail
cd "$(dirname "$0")/.."

. misure/comune.sh
costruisci_e_avvia_in_xvfb "$0" "$@"

prove="${1:-3}"
durata=10
sessione_xcb
risultati=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$risultati"' EXIT

# One run: prints "launch-ms peak-kB cpu-s" and the timer lines.
misura() {
    local programma=$1 uscita=$2
    local inizio
    inizio=$(date +%s%N)
    /usr/bin/time -f "tempo %M %U %S" -o "$uscita.time" "$programma" 2>"$uscita.err" &
    local pid=$!
    local finestra=""
    for _ in $(seq 100); do
        finestra=$(xdotool search --onlyvisible --name '^Bilurna$' 2>/dev/null | head -n 1 || true)
        [ -n "$finestra" ] && break
        sleep 0.05
    done
    sleep "$durata"
    build/figures/tests/chiudi_finestra "$finestra"
    wait "$pid"
    local primo
    primo=$(awk '/^first-frame-ns/ {print $2}' "$uscita.err")
    awk -v avvio="$(((primo - inizio) / 1000))" '/^tempo/ {
        printf "launch-ms %.1f\npeak-kB %d\ncpu-s %.2f\n", avvio / 1000, $2, $3 + $4 }' \
        "$uscita.time" >"$uscita"
    grep '^timer' "$uscita.err" >>"$uscita"
}

for ((i = 1; i <= prove; i++)); do
    misura build/figures/ui/bilurna "$risultati/bilurna.$i"
    misura build/figures/misure/pavimento "$risultati/pavimento.$i"
done

# The median over the runs of one figure of one program.
mediana() {
    local programma=$1 chiave=$2 campo=$3
    cat "$risultati/$programma".[0-9]* | awk -v k="$chiave" -v c="$campo" '
        { for (i = 1; i < NF; i++) if ($i == k) print $(i + c) }' | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Machine: $(nproc) cores, $(awk '/model name/ {$1=$2=$3=""; print; exit}' /proc/cpuinfo | sed 's/^ *//')"
echo "Medians of $prove runs of ${durata} s each, default values, under Xvfb."
printf '%-28s %12s %12s %8s\n' "figure" "bilurna" "floor" "ratio"
riga() {
    local nome=$1 chiave=$2 campo=$3
    local a b
    a=$(mediana bilurna "$chiave" "$campo")
    b=$(mediana pavimento "$chiave" "$campo")
    printf '%-28s %12s %12s %8s\n' "$nome" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
}
riga "launch to first frame (ms)" launch-ms 1
riga "peak resident memory (kB)" peak-kB 1
riga "CPU time in 10 s (s)" cpu-s 1
for orologio in TimerForm Palla Muro; do
    riga "$orologio mean period (ms)" "$orologio" 4
    riga "$orologio worst period (ms)" "$orologio" 6
done
