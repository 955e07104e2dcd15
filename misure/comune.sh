# Shared by the measuring scripts: sourced, not run.

. tests/schermo_xvfb.sh

# Builds the measuring build (preset figures: timing compiled in, Debian's flags as the package
# is built, with the floor program), then runs the calling script again inside its own Xvfb
# server, once.
costruisci_e_avvia_in_xvfb() {
    if [ -z "${BILURNA_XVFB:-}" ]; then
        scripts/install-deps.sh --test
        cmake --preset figures >/dev/null
        cmake --build --preset figures
    fi
    in_xvfb "$@"
}
