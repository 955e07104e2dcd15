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

# Hints fail too (more than one main category is one: the entry may appear in two menus).
avvisi=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $avvisi"
[ -z "$avvisi" ] || fail "desktop-file-validate: $avvisi"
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
# One main category of the desktop menus, Education, and the subject beside it.
principali=$(chiave Categories | tr ';' '\n' | grep -c -x -E \
    'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$principali" -eq 1 ] && chiave Categories | grep -q '^Education;' ||
    fail "Categories=$(chiave Categories): one main category, Education"
# English by default, Italian for an Italian desktop.
for voce in GenericName Comment Keywords; do
    [ -n "$(chiave "$voce")" ] && [ -n "$(chiave "$voce\[it\]")" ] || fail "$voce and $voce[it]"
    [ "$(chiave "$voce")" != "$(chiave "$voce\[it\]")" ] || fail "$voce is not translated"
done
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

# Where the program is published and who packages it are build settings: what is not given is
# not written. This build's own data follow its settings...
impostazione() { sed -n "s/^$2:STRING=//p" "$1/CMakeCache.txt"; }
pagina=$(impostazione "$1" BILURNA_HOMEPAGE)
schermate=$(impostazione "$1" BILURNA_URL_SCHERMATE)
if [ -z "$pagina" ]; then
    ! grep -q '<url ' "$metainfo" || fail "a home page nobody gave"
    ! grep -q '^Source:' "$documenti/copyright" || fail "a source nobody gave"
fi
if [ -z "$schermate" ]; then
    ! grep -q '<screenshot' "$metainfo" || fail "a screenshot URL nobody gave"
fi
# ...and a build given both (only configured: the data are written then) names them, valid.
sorgenti=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt")
prova="$stage/pubblicata"
env DEBFULLNAME="Ada Prova" DEBEMAIL="ada@example.org" \
    cmake -S "$sorgenti" -B "$prova" -G Ninja -DBILURNA_BUILD_TESTS=OFF \
    -DBILURNA_HOMEPAGE=https://example.org/bilurna \
    -DBILURNA_URL_SCHERMATE=https://example.org/bilurna/schermate/ >/dev/null
pubblicata=$(find "$prova/data" -name '*.metainfo.xml')
appstreamcli validate --no-net --strict "$pubblicata" || fail "appstreamcli validate, published"
grep -q '<url type="homepage">https://example.org/bilurna</url>' "$pubblicata" ||
    fail "no home page when given"
grep -q '<image type="source" width="730" height="540">https://example.org/bilurna/schermate/bilurna.png</image>' \
    "$pubblicata" || fail "no screenshot when given"
grep -q '^Source: https://example.org/bilurna$' "$prova/data/copyright" || fail "no source"
grep -q -- '^ -- Ada Prova <ada@example.org>  ' "$prova/data/changelog.Debian" ||
    fail "the maintainer is not taken from DEBFULLNAME and DEBEMAIL"
grep -q -x 'set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/bilurna")' \
    "$prova/CPackConfig.cmake" || fail "no Homepage field when given"
grep -q -x 'set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ada Prova <ada@example.org>")' \
    "$prova/CPackConfig.cmake" || fail "Maintainer field"
# A screenshot address that is not https is refused when configuring.
if cmake -S "$sorgenti" -B "$prova" -DBILURNA_URL_SCHERMATE=http://example.org/ >/dev/null 2>&1; then
    fail "an http screenshot URL was accepted"
fi
echo "home page, screenshot and maintainer only where given"
echo "1 passed, 0 failed"
