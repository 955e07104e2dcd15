#!/usr/bin/env bash
# The whole program for arm64, run under qemu-aarch64 on Xvfb through the end-to-end script.
#
# Qt for arm64 comes from Debian's own packages (qt6-base-dev:arm64 and its dependencies),
# downloaded by apt-get with a private state folder and unpacked with dpkg -x into
# build/arm64-radice/root: nothing is installed on the machine. (Installing them multi-arch
# beside the native Qt would force an upgrade of every native package whose arm64 twin is newer,
# libc6 and systemd among them.) moc, uic and rcc come from the native Qt.
# Skips with a message when the packages cannot be downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test --cross

base="$PWD/build/arm64-radice"
radice="$base/root"
build=build/cross-arm64-qt
mkdir -p "$base/lists/partial" "$base/cache/archives/partial" "$base/preferenze"
: >"$base/status" # nothing installed: apt downloads the whole closure
cat >"$base/apt.conf" <<CONF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
Dir::State "$base";
Dir::State::Lists "$base/lists";
Dir::State::status "$base/status";
Dir::Cache "$base/cache";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$base/preferenze";
CONF
export APT_CONFIG="$base/apt.conf"
if ! apt-get update >/dev/null \
    || ! apt-get install -d -y qt6-base-dev libxkbcommon-dev >/dev/null; then
    echo "== arm64 program: SKIPPED, Debian's arm64 packages could not be downloaded"
    exit 0
fi
unset APT_CONFIG
rm -rf "$radice"
mkdir -p "$radice"
for pacchetto in "$base"/cache/archives/*.deb; do
    dpkg -x "$pacchetto" "$radice"
done

# The preset takes the unpacked folder as its root.
cmake --preset cross-arm64-qt >/dev/null
cmake --build --preset cross-arm64-qt

# The end-to-end script starts what it is given: here the emulator on the arm64 binary.
avvio="$PWD/$build/bilurna-qemu"
cat >"$avvio" <<SH
#!/bin/sh
export QT_PLUGIN_PATH="$radice/usr/lib/aarch64-linux-gnu/qt6/plugins"
exec qemu-aarch64 -L "$radice" "$PWD/$build/ui/bilurna" "\$@"
SH
chmod +x "$avvio"
file "$build/ui/bilurna"
echo "== arm64 program: end to end under qemu-aarch64 and Xvfb"
tests/e2e_xdotool.sh "$avvio"
