#!/bin/sh
# Builds the libFuzzer targets with the fuzz preset (clang, sanitizers) and runs one of them.
#   fuzz/run.sh                  build only
#   fuzz/run.sh regressions      build, then replay every kept input of every target once
#   fuzz/run.sh parser 600       build, then fuzz the number parser for 600 s
#   fuzz/run.sh simulation 600   build, then fuzz the ticks and the drawing for 600 s
# Extra arguments after the seconds go to libFuzzer (e.g. -jobs=2). The working corpus lives
# in build/fuzz/corpus/<target>; inputs worth keeping go to fuzz/corpus-regressions/<target>,
# which every run replays first. Crashes land in build/fuzz/artefacts/<target>/.
set -eu

radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
uscita="$radice/build/fuzz/fuzz"

[ $# -eq 0 ] && exit 0

if [ "$1" = regressions ]; then
    for bersaglio in parser simulation; do
        "$uscita/fuzz_$bersaglio" -runs=0 "$radice/fuzz/corpus-regressions/$bersaglio"
    done
    exit 0
fi

bersaglio=$1
secondi=${2:-60}
[ $# -ge 2 ] && shift 2 || shift 1
corpus="$radice/build/fuzz/corpus/$bersaglio"
regressioni="$radice/fuzz/corpus-regressions/$bersaglio"
artefatti="$radice/build/fuzz/artefacts/$bersaglio"
mkdir -p "$corpus" "$artefatti"

dizionario=
[ -f "$radice/fuzz/$bersaglio.dict" ] && dizionario="-dict=$radice/fuzz/$bersaglio.dict"

# shellcheck disable=SC2086
exec "$uscita/fuzz_$bersaglio" -max_total_time="$secondi" -artifact_prefix="$artefatti/" \
    -print_final_stats=1 $dizionario "$@" "$corpus" "$regressioni"
