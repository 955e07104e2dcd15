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
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
programma="$stage/usr/bin/bilurna"
[ -x "$programma" ] || fail "no executable at usr/bin/bilurna"

# Nothing is looked up relative to the build: no run path, no path of the build or sources.
if readelf -d "$programma" | grep -q -E 'R(UN)?PATH'; then
    fail "the installed binary has a run path: $(readelf -d "$programma" | grep -E 'R(UN)?PATH')"
fi
if [ "$controllo_percorsi" = percorsi ]; then
    for percorso in "$build" "$sorgenti"; do
        ! grep -q -F -- "$percorso" "$programma" || fail "the installed binary names $percorso"
    done
fi
echo "no run path, no build-tree path"

# Started away from the build tree, with the staged icon theme visible as an installed one is.
cd "$stage"
export XDG_DATA_DIRS="$stage/usr/share:/usr/share"
avvia
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR" "$errori" "$stage"' EXIT
echo "window shown"

# Number of pixels of one exact colour in an image.
pixel_di() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

# The discs are drawn as circles with their velocity arrows, 190 and 380 pixels or so at the
# designed radii; they start on top of each other and part within a few frames.
schermata="$stage/schermata.png"
verdi=0 blu=0
for _ in $(seq 50); do
    import -window "$finestra" "$schermata"
    verdi=$(pixel_di "$schermata" '#008000')
    blu=$(pixel_di "$schermata" '#0000FF')
    [ "$verdi" -gt 100 ] && [ "$blu" -gt 100 ] && break
    sleep 0.1
done
[ "$verdi" -gt 100 ] && [ "$blu" -gt 100 ] || fail "scene not drawn: $verdi green, $blu blue pixels"
echo "scene drawn: $verdi green and $blu blue pixels"

# Qt hands every size of the window icon to X11 as _NET_WM_ICON.
dimensioni=$(xprop -id "$finestra" _NET_WM_ICON | sed -n 's/^[[:space:]]*Icon (\([0-9]* x [0-9]*\)):.*/\1/p' |
    paste -sd ' ')
for lato in 16 128; do
    [[ " $dimensioni " == *" $lato x $lato "* ]] || fail "window icon sizes: '$dimensioni'"
done
echo "window icon sizes: $dimensioni"

kill -0 "$pid" 2>/dev/null || fail "the program is gone"
if grep -q . "$errori"; then
    cat "$errori" >&2
    fail "the program wrote to standard error"
fi
echo "1 passed, 0 failed"
