#!/usr/bin/env bash
# Start-up: from the launch to the window mapped on the display, Bilurna against the floor
# program (misure/pavimento.cpp), run in turn A B A B ... under Xvfb with the measuring build
# built as the package is (Debian's flags), each run ending as soon as its window shows.
# Prints the median of each, their ratio, the median ratio of the pairs, and the median time
# at which each start-up step of Bilurna ended.
# Usage: misure/avvio.sh [PAIRS]   (15 by default)
#        BILURNA_AVVIO_PROGRAMMA=path misure/avvio.sh ...   times another measuring build of
#        Bilurna (an earlier version, say) against the same floor
set -euo pipefail
cd "$(dirname "$0")/.."

. misure/comune.sh
costruisci_e_avvia_in_xvfb "$0" "$@"

coppie="${1:-15}"
programma="${BILURNA_AVVIO_PROGRAMMA:-build/figures/ui/bilurna}"
sessione_xcb
export BILURNA_MISURE_SOLO_AVVIO=1
risultati=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$risultati"' EXIT

# One run: appends "ms" for the mapped window and "step ms" for every step, from the launch.
misura() {
    local programma=$1 uscita=$2 errori
    errori=$(mktemp -p "$risultati")
    local inizio=${EPOCHREALTIME/./}
    "$programma" 2>"$errori"
    awk -v inizio="$inizio" '
        /^mapped-ns/ { printf "mapped %.2f\n", ($2 / 1000 - inizio) / 1000 }
        /^drawn-ns/ { printf "drawn %.2f\n", ($2 / 1000 - inizio) / 1000 }
        /^phase/ { printf "%s %.2f\n", $2, ($3 / 1000 - inizio) / 1000 }' "$errori" >>"$uscita"
}

# A warm-up of each, not counted: the first run reads the libraries and fonts from disk.
misura "$programma" /dev/null
misura build/figures/misure/pavimento /dev/null
for ((i = 1; i <= coppie; i++)); do
    misura "$programma" "$risultati/bilurna"
    misura build/figures/misure/pavimento "$risultati/pavimento"
done

mediana() { # file key
    awk -v k="$2" '$1 == k { print $2 }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median of the ratios of the pairs, run one after the other.
rapporto_coppie() { # key
    paste <(awk -v k="$1" '$1 == k { print $2 }' "$risultati/bilurna") \
        <(awk -v k="$1" '$1 == k { print $2 }' "$risultati/pavimento") |
        awk '{ print $1 / $2 }' | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Medians of $coppie alternating runs under Xvfb, ms from the launch:"
printf '  %-22s %8s %8s %8s %12s\n' "" bilurna floor ratio "pair ratio"
for chiave in mapped drawn; do
    a=$(mediana "$risultati/bilurna" "$chiave")
    b=$(mediana "$risultati/pavimento" "$chiave")
    printf '  %-22s %8.1f %8.1f %8.3f %12s\n' "window $chiave" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" "$(rapporto_coppie "$chiave")"
done
for programma in bilurna pavimento; do
    echo "Steps of $programma, ms from the launch (medians):"
    for passo in $(awk '!visto[$1]++ { print $1 }' "$risultati/$programma"); do
        printf '  %-13s %8.1f\n' "$passo" "$(mediana "$risultati/$programma" "$passo")"
    done
done
