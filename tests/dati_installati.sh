#!/usr/bin/env bash
# The installed desktop data: the menu entry and the AppStream data pass their validators and
# agree with each other and with what is installed (command, icon names, sizes, licence).
# Usage: dati_installati.sh build-dir
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$1" --prefix /usr >/dev/null
share="$stage/usr/share"

desktop=$(find "$share/applications" -name '*.desktop')
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml')
[ "$(wc -w <<<"$desktop")" -eq 1 ] || fail "menu entries: $desktop"
[ "$(wc -w <<<"$metainfo")" -eq 1 ] || fail "AppStream files: $metainfo"

# Hints (more than one main category, as Education and Science are) are not failures.
desktop-file-validate --no-hints "$desktop" || fail "desktop-file-validate"
# --strict: infos (a missing content rating is one) fail too; pedantic hints do not.
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
echo "validators passed"

id=$(basename "$desktop" .desktop)
chiave() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(basename "$metainfo" .metainfo.xml)" = "$id" ] || fail "AppStream file name $metainfo"
grep -q "<id>$id</id>" "$metainfo" || fail "AppStream id is not $id"
for voce in '<summary>' '<summary xml:lang="it">' '<p>' '<p xml:lang="it">' \
    '<content_rating type="oars-1.1"' '<release version=' '<metadata_license>'; do
    grep -q -F "$voce" "$metainfo" || fail "AppStream data lack $voce"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "AppStream launchable is not $id.desktop"
[ "$(chiave Icon)" = "$id" ] || fail "Icon=$(chiave Icon)"
[ -x "$stage/usr/bin/$(chiave Exec)" ] || fail "Exec=$(chiave Exec) is not installed in bin"
grep -q '^Categories=.*Education;.*Science;' "$desktop" || fail "Categories=$(chiave Categories)"
echo "menu entry and AppStream data agree: $id"

icone="$share/icons/hicolor"
file "$icone/scalable/apps/$id.svg" | grep -q 'SVG' || fail "no scalable icon"
for lato in 16 22 24 32 48 64 128; do
    png="$icone/${lato}x${lato}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $lato x $lato," || fail "icon $png: $(file -b "$png")"
done
echo "icons: scalable and 16 to 128 px"

documenti="$share/doc/bilurna"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$documenti/copyright" || fail "copyright is not machine-readable"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "AppStream licence"
for pagina in "$share/man/man1/bilurna.1.gz" "$share/man/it/man1/bilurna.1.gz"; do
    avvisi=$(zcat "$pagina" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$avvisi" ] || fail "$pagina: $avvisi"
done
echo "copyright, licence and manual pages present"
echo "1 passed, 0 failed"
