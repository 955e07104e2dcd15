# Shared by the measuring scripts: sourced, not run.

# Builds the measuring build (timing compiled in, Debian's flags, as the package is built) with
# the floor program, then runs the calling script again inside its own Xvfb server, once.
costruisci_e_avvia_in_xvfb() {
    if [ -z "${BILURNA_XVFB:-}" ]; then
        scripts/install-deps.sh --test
        cmake -S . -B build/figures -G Ninja -DCMAKE_BUILD_TYPE=Release -DBILURNA_MISURE=ON \
            -DBILURNA_OPZIONI_DEBIAN=ON -DBILURNA_BUILD_TESTS=ON >/dev/null
        cmake --build build/figures --target bilurna pavimento chiudi_finestra
        export BILURNA_XVFB=1
        exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" "$@"
    fi
}
