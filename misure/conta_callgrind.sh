#!/usr/bin/env bash
# Instructions per tick of both bodies and per extended operation, counted by callgrind on
# conta_esteso (bench/conta_esteso.cpp): each figure is the count of N repetitions less the count
# of none, over N. Independent of the machine's load, unlike a timing.
# Usage: misure/conta_callgrind.sh PATH/TO/conta_esteso [operation...]
set -euo pipefail
programma=$1
shift
operazioni=("$@")
if [ "${#operazioni[@]}" -eq 0 ]; then
    operazioni=(tick + - '*' / sqrt sincos atan2 double trunc)
fi
conta() { # operation, repetitions: the total instruction count
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$programma" "$1" "$2" 2>&1 >/dev/null \
        | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
for op in "${operazioni[@]}"; do
    if [ "$op" = tick ]; then n=1000; else n=20000; fi
    zero=$(conta "$op" 0)
    tante=$(conta "$op" "$n")
    echo "$op $(( (tante - zero) / n ))"
done
