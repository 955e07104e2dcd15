#!/usr/bin/env bash
# The Debian package on this machine: `apt-get install ./bilurna_*.deb` installs it, the
# installed `bilurna` is built hardened, starts from /usr/bin under Xvfb and draws, its menu entry and icons are
# where the desktop looks, and `apt-get remove` takes every file away again.
# Changes the system: run as root or through sudo, on a machine where that is wanted (CI).
# Usage: pacchetto.sh path/to/bilurna_*.deb
set -euo pipefail
# Its waits share one deadline (tests/scadenza.sh), after apt-get's wait of up to 900 s for
# dpkg's lock.
export BILURNA_LIMITE=${BILURNA_LIMITE:-1800}
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
pacchetto=$(realpath "$1")

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 -y --no-install-recommends "$@"
}

apt_get install "$pacchetto"
dpkg-query -W -f='${Status}\n' bilurna | grep -q 'install ok installed' || fail "not installed"
mapfile -t installati < <(dpkg-query -L bilurna)
echo "installed: ${#installati[@]} paths"

[ "$(command -v bilurna)" = /usr/bin/bilurna ] || fail "bilurna is not /usr/bin/bilurna"
# Debian's hardening: position-independent, stack protector, fortified libc calls, read-only
# relocations bound at start (hardening-check from devscripts fails on any that is missing).
# Control-flow protection is checked by its landing pads instead: hardening-check looks for the
# IBT and SHSTK property, which the linker drops when any object lacks it, and Debian 12's own
# crti.o does (so no program of Debian 12 has it).
hardening-check --nocfprotection /usr/bin/bilurna || fail "hardening-check /usr/bin/bilurna"
[ "$(objdump -d /usr/bin/bilurna | grep -c endbr64)" -gt 100 ] ||
    fail "no control-flow landing pads (endbr64): built without -fcf-protection?"
id=io.github.bilurna.Bilurna
for file in /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
    /usr/share/doc/bilurna/copyright /usr/share/man/man1/bilurna.1.gz; do
    [ -f "$file" ] || fail "missing $file"
done
echo "menu entry, AppStream data, icons, copyright and manual page in place"

cd /
programma=bilurna
avvia
echo "window shown"
aspetta_scena "$(mktemp --suffix=.png)"
controlla_icona
kill "$pid"
wait "$pid" 2>/dev/null || true

apt_get remove bilurna
stato=$(dpkg-query -W -f='${Status}' bilurna 2>/dev/null || true)
[ -z "$stato" ] || [[ "$stato" == *not-installed ]] || fail "after remove: $stato"
for percorso in "${installati[@]}"; do
    # Shared folders (/usr/share/applications...) stay; every file of the package goes.
    [ -d "$percorso" ] || [ ! -e "$percorso" ] || fail "left after remove: $percorso"
done
echo "removed cleanly"
echo "1 passed, 0 failed"
