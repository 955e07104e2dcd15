#!/usr/bin/env bash
# The core (vector algebra, simulation, drawing arithmetic) and its GoogleTest suites built for
# other processors and run there through an emulator:
#   aarch64  Debian's g++-aarch64-linux-gnu, static, run under qemu-aarch64. long double is quad
#            precision there, so the extended format is computed in software.
#   windows  Debian's MinGW-w64 (x86_64-w64-mingw32-g++-posix), static, run under wine64 when
#            Wine starts on this machine; skipped with a message when it does not.
# Usage: scripts/test-cross.sh [aarch64|windows]...   (both when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --cross

obiettivi=("$@")
if [ "${#obiettivi[@]}" -eq 0 ]; then
    obiettivi=(aarch64 windows)
fi
suite=(test_numerica test_vector test_testo test_simulation test_disegno)

# The preset of the target (cross-aarch64, cross-windows) builds the suites.
costruisci() {
    cmake --preset "cross-$1" >/dev/null
    cmake --build --preset "cross-$1" --target "${suite[@]}"
}

esegui() { # label, then the command line that starts one suite (the suite path is appended)
    local etichetta=$1
    shift
    for nome in "${suite[@]}"; do
        echo "== $etichetta: $nome"
        "$@" "$nome"
    done
}

for obiettivo in "${obiettivi[@]}"; do
    case "$obiettivo" in
    aarch64)
        dir=build/cross-aarch64
        costruisci aarch64
        esegui aarch64 bash -c 'qemu-aarch64 "$0/tests/$1" --gtest_brief=1' "$dir"
        ;;
    windows)
        dir=build/cross-windows
        costruisci windows
        export WINEPREFIX="$PWD/$dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        # One wineserver for the whole run: left to itself it quits a few seconds after each
        # program, and a suite that starts while it is quitting dies with "recvmsg: Connection
        # reset by peer". It needs the prefix's folder; the first program fills it.
        mkdir -p "$WINEPREFIX"
        /usr/lib/wine/wineserver64 --persistent
        trap '/usr/lib/wine/wineserver64 --kill || true' EXIT
        if ! timeout 300 /usr/lib/wine/wine64 cmd /c exit 0 >/dev/null 2>&1; then
            echo "== windows: SKIPPED, Wine does not start on this machine (wine64 cmd /c exit failed)"
            continue
        fi
        # Wine reports a failing test's exit code as it is.
        esegui windows bash -c '/usr/lib/wine/wine64 "$0/tests/$1.exe" --gtest_brief=1' "$dir"
        ;;
    *)
        echo "unknown target: $obiettivo (aarch64 or windows)" >&2
        exit 2
        ;;
    esac
done
