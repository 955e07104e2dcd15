#!/bin/sh
# Builds the libFuzzer targets with clang into build/fuzz/ and runs one of them.
#   fuzz/run.sh                  build only
#   fuzz/run.sh parser 600       build, then fuzz the number parser for 600 s
#   fuzz/run.sh simulation 600   build, then fuzz the ticks and the drawing for 600 s
# Extra arguments after the seconds go to libFuzzer (e.g. -jobs=2). The working corpus lives
# in build/fuzz/corpus/<target>; inputs worth keeping go to fuzz/corpus-regressions/<target>,
# which every run replays first. Crashes land in build/fuzz/artefacts/<target>/.
set -eu

radice=$(cd "$(dirname "$0")/.." && pwd)
uscita="$radice/build/fuzz"
mkdir -p "$uscita"

# The numerics need exact IEEE rounding: no contraction, no fast-math.
opzioni="-std=c++20 -O1 -g -fno-omit-frame-pointer -ffp-contract=off -fno-fast-math
 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -I$radice"

vettore="$radice/vector/numerica.cpp $radice/vector/vettore.cpp $radice/vector/funzvett.cpp"
simulazione="$radice/simulation/orologio.cpp $radice/simulation/corpo.cpp
 $radice/simulation/corpi.cpp $radice/simulation/urto.cpp $radice/simulation/testo.cpp
 $radice/simulation/conversione.cpp"
# The Qt-free half of ui/: the frame and its arrows on the canvas interface.
disegno="$radice/ui/scena.cpp $radice/ui/disegno.cpp"

costruisci() {
    nome=$1
    shift
    # shellcheck disable=SC2086
    clang++ $opzioni "$radice/fuzz/fuzz_$nome.cpp" "$@" -o "$uscita/fuzz_$nome"
}

# shellcheck disable=SC2086
costruisci parser $radice/simulation/conversione.cpp &
# shellcheck disable=SC2086
costruisci simulation $vettore $simulazione $disegno
wait $!

[ $# -eq 0 ] && exit 0

bersaglio=$1
secondi=${2:-60}
[ $# -ge 2 ] && shift 2 || shift 1
corpus="$uscita/corpus/$bersaglio"
regressioni="$radice/fuzz/corpus-regressions/$bersaglio"
artefatti="$uscita/artefacts/$bersaglio"
mkdir -p "$corpus" "$artefatti"
[ -d "$regressioni" ] || regressioni=

dizionario=
[ -f "$radice/fuzz/$bersaglio.dict" ] && dizionario="-dict=$radice/fuzz/$bersaglio.dict"

# shellcheck disable=SC2086
exec "$uscita/fuzz_$bersaglio" -max_total_time="$secondi" -artifact_prefix="$artefatti/" \
    -print_final_stats=1 $dizionario "$@" "$corpus" $regressioni
