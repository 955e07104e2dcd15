#!/usr/bin/env bash
# Installs every Debian package the build, the program and the test suite need.
# Idempotent: packages already present are left alone; runs as root or through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang
    qt6-base-dev libxkbcommon-dev
    googletest libgtest-dev
    # What the program needs at run time besides Qt: Wayland sessions, Qt's own texts in
    # Italian, the design's font and the scalable one.
    qt6-wayland qt6-translations-l10n fonts-liberation fonts-wine
    # Tests only: X11 and Wayland servers without a screen, and the tools that drive them.
    xvfb xauth xdotool imagemagick x11-utils libx11-dev time weston
    locales
)

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number-entry tests run under an Italian locale, whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
    "${as_root[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8
fi
