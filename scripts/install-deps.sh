#!/usr/bin/env bash
# Installs the Debian packages Bilurna needs, in sets (several may be named at once):
#   scripts/install-deps.sh             building and running the program
#   scripts/install-deps.sh --package   also building the Debian package and checking it
#   scripts/install-deps.sh --test      also the whole test suite, the benchmarks and the fuzzers
#                                       (the packaging set included: the suite checks the package's
#                                       data), and the locales the tests run under
#   scripts/install-deps.sh --cross     the cross compilers and emulators of the checks for other
#                                       processors (scripts/test-cross.sh, scripts/cross-arm64-qt.sh)
#   scripts/install-deps.sh --wasm      emscripten and node, for the core's suites in WebAssembly
#                                       (the wasm preset)
#   scripts/install-deps.sh --web       the web edition alone (no Qt): emscripten, node, the fonts,
#                                       the icon's renderer, and Chromium, Firefox ESR and WebKitGTK
#                                       (with Xvfb) for its tests
# Idempotent: packages already present are left alone; runs as root or through sudo.
set -euo pipefail

# Building: the compiler, CMake, Qt and rsvg-convert (the icon's PNG sizes). Running: the
# fonts, Qt's Italian strings and the Wayland platform plugin.
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libxkbcommon-dev libxcb1-dev librsvg2-bin
    fonts-liberation fonts-wine qt6-translations-l10n qt6-wayland
)
# The package: dpkg-shlibdeps (dpkg-dev) and file for CPack, then lintian, hardening-check
# (devscripts) and the validators of the menu entry and the AppStream data.
pacchetto=(dpkg-dev file lintian devscripts desktop-file-utils appstream)
# The suite: GoogleTest, clang (the fuzzers), Xvfb and the X11 tools of the end-to-end tests,
# weston, AT-SPI, groff for the manual pages, MPFR for the accuracy test, Google Benchmark;
# xsettingsd and qt6ct for the desktop settings the window is tried under; valgrind for the
# instruction counts of misure/; the screen reader the window is heard through (below).
prove=(
    clang googletest libgtest-dev
    xvfb xauth xdotool imagemagick x11-utils libx11-dev time locales weston
    at-spi2-core python3-pyatspi dbus-x11 groff-base xsettingsd qt6ct
    libmpfr-dev libgmp-dev libbenchmark-dev valgrind
)
# The screen reader the window and the page are heard through: Orca, speaking Italian through
# speech-dispatcher and espeak-ng, beside a window manager, on a private session and AT-SPI bus.
lettore=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox at-spi2-core
         dbus-x11)
prove+=("${lettore[@]}")
# Other processors: aarch64 (under qemu) and Windows (under Wine), with GoogleTest's sources.
incrociati=(g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64 wine64 googletest)
# The core for WebAssembly, its suites run under node.
wasm=(emscripten nodejs)
# The web edition: emscripten and node (with npm, for the service worker's builder), the font it
# ships with fontTools to cut it to the page's characters (brotli for WOFF2), the icon's
# renderer and optipng to recompress its PNG sizes; for its tests (pytest, a process per core
# with xdist, WebKit's test run again after a crash with rerunfailures) headless Chromium driven
# by Selenium, Firefox ESR (driven over WebDriver BiDi by puppeteer-core from npm) and WebKitGTK's
# driver and MiniBrowser, both headful on Xvfb, their window given the focus with xdotool; and
# the screen reader the page is heard through in Chromium and Firefox.
web=(cmake ninja-build emscripten nodejs librsvg2-bin optipng fonts-liberation fonttools
     python3-brotli chromium chromium-driver python3-selenium python3-pytest python3-pytest-xdist
     python3-pytest-rerunfailures firefox-esr webkit2gtk-driver xvfb xdotool "${lettore[@]}")
# The locales the number-entry tests run under: a comma (Italian) and U+066B (Arabic) as the
# decimal separator.
locali=(it_IT ar_EG)

tests=false
solo_web=true
for opzione in "$@"; do
    [ "$opzione" = --web ] || solo_web=false
    case "$opzione" in
    --package) packages+=("${pacchetto[@]}") ;;
    --test)
        packages+=("${pacchetto[@]}" "${prove[@]}")
        tests=true
        ;;
    --cross) packages+=("${incrociati[@]}") ;;
    --wasm) packages+=("${wasm[@]}") ;;
    --web) packages+=("${web[@]}") ;;
    *)
        echo "usage: $0 [--package] [--test] [--cross] [--wasm] [--web]" >&2
        exit 2
        ;;
    esac
done

# The web edition alone needs no Qt.
if [ "$#" -gt 0 ] && "$solo_web"; then
    packages=("${web[@]}")
fi

# npm builds the page's service worker (workbox-build). Node.js from elsewhere than Debian
# brings its own npm; Debian's nodejs needs Debian's npm beside it.
for package in "${packages[@]}"; do
    if [ "$package" = nodejs ] && ! command -v npm >/dev/null; then
        packages+=(npm)
        break
    fi
done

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

if "$tests"; then
    for locale in "${locali[@]}"; do
        if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
            "${as_root[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
        fi
    done
fi
