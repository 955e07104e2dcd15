#!/usr/bin/env bash
# Installs the Debian packages Bilurna needs.
#   scripts/install-deps.sh          what building and running the program need
#   scripts/install-deps.sh --test   also the test suite, the packaging tools and their checks
# Idempotent: packages already present are left alone; runs as root or through sudo.
set -euo pipefail

# Building: the compiler, CMake, Qt and rsvg-convert (the icon's PNG sizes). Running: the
# fonts, Qt's Italian strings and the Wayland platform plugin.
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libxkbcommon-dev librsvg2-bin
    fonts-liberation fonts-wine qt6-translations-l10n qt6-wayland
)
tests=false
case "${1:-}" in
    "") ;;
    --test) tests=true ;;
    *)
        echo "usage: $0 [--test]" >&2
        exit 2
        ;;
esac
if "$tests"; then
    packages+=(
        clang googletest libgtest-dev
        xvfb xauth xdotool imagemagick x11-utils libx11-dev time locales weston
        at-spi2-core python3-pyatspi dbus-x11
        desktop-file-utils appstream groff-base file dpkg-dev lintian
        # The extended format: MPFR for the accuracy test, the cross compilers, qemu-user and
        # Wine for the other processors, Google Benchmark.
        libmpfr-dev libgmp-dev
        g++-aarch64-linux-gnu qemu-user
        g++-mingw-w64-x86-64 wine64
        libbenchmark-dev
        # The core for WebAssembly, its suites run under node.
        emscripten nodejs
    )
fi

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
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends \
        "${missing[@]}"
fi

# The number-entry tests run under an Italian locale, whose decimal separator is a comma.
if "$tests" && ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
    "${as_root[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8
fi
