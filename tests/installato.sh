#!/usr/bin/env bash
# The installed program: `cmake --install` into a staging folder outside the build tree, then
# the staged binary started under Xvfb from there must open its window, draw the scene and
# carry its icon.
# Usage: installato.sh build-dir source-dir [percorsi|senza-percorsi]
#   percorsi (the default) also checks that the binary names neither the build nor the source
#   tree; sanitizer builds name their sources by design, so they skip that check.
set -euo pipefail
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
build=$(realpath "$1")
sorgenti=$(realpath "$2")
controllo_percorsi=${3:-percorsi}

stage=$(mktemp -d)
da_rimuovere+=("$stage")
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
programma="$stage/usr/bin/bilurna"
[ -x "$programma" ] || fail "no executable at usr/bin/bilurna"

# Nothing is looked up relative to the build: no run path, no path of the build or sources.
if readelf -d "$programma" | grep -q -E 'R(UN)?PATH'; then
    fail "the installed binary has a run path: $(readelf -d "$programma" | grep -E 'R(UN)?PATH')"
fi
# A path may be stored as bytes or, in a QStringLiteral, as UTF-16 at either byte alignment.
nomina() {
    grep -a -q -F -- "$2" "$1" ||
        iconv -f UTF-16LE -t UTF-8 -c "$1" 2>/dev/null | grep -a -q -F -- "$2" ||
        tail -c +2 "$1" | iconv -f UTF-16LE -t UTF-8 -c 2>/dev/null | grep -a -q -F -- "$2"
}
if [ "$controllo_percorsi" = percorsi ]; then
    for percorso in "$build" "$sorgenti"; do
        ! nomina "$programma" "$percorso" || fail "the installed binary names $percorso"
    done
fi
echo "no run path, no build-tree path"

# Started away from the build tree, with the staged icon theme visible as an installed one is.
cd "$stage"
export XDG_DATA_DIRS="$stage/usr/share:/usr/share"
avvia
echo "window shown"

aspetta_scena "$stage/schermata.png"
controlla_icona

kill -0 "$pid" 2>/dev/null || fail "the program is gone"
if grep -q . "$errori"; then
    cat "$errori" >&2
    fail "the program wrote to standard error"
fi
echo "1 passed, 0 failed"
