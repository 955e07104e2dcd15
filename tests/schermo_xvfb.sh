# The display the real program runs on under Xvfb, shared by the tests that drive it
# (tests/x11_comune.sh) and the measuring scripts (misure/): sourced, not run.

# Runs the calling script again inside its own Xvfb server, once. The server must not reset when
# its last client leaves (a tool's query, say): a program connecting during the reset finds no
# display and Qt aborts.
in_xvfb() {
    if [ -z "${BILURNA_XVFB:-}" ]; then
        export BILURNA_XVFB=1
        exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" "$@"
    fi
}

# Qt on that display, with the fresh runtime folder of mode 0700 it wants in XDG_RUNTIME_DIR;
# the caller removes the folder.
sessione_xcb() {
    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    chmod 700 "$XDG_RUNTIME_DIR"
}
