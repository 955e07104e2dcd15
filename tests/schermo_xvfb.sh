# The display the real program runs on under Xvfb, shared by the tests that drive it
# (tests/x11_comune.sh) and the measuring scripts (misure/): sourced, not run.

# Runs the calling script again inside its own Xvfb server, once. Xvfb takes the first free
# display number itself (-displayfd) and says which once it listens, so tests may start their
# servers side by side (xvfb-run -a picks the number before the server claims it, and two
# starting together can pick the same). The server must not reset when its last client leaves
# (a tool's query, say): a program connecting during the reset finds no display and Qt aborts.
in_xvfb() {
    [ -z "${BILURNA_XVFB:-}" ] || return 0
    export BILURNA_XVFB=1
    # A test's one deadline (tests/scadenza.sh) where it has one, else a minute of its own.
    local numero esito=0 scadenza=${BILURNA_SCADENZA:-$((EPOCHSECONDS + 60))}
    numero=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$numero" >/dev/null 2>&1 &
    _server_xvfb=$!
    trap 'kill "$_server_xvfb" 2>/dev/null; wait "$_server_xvfb" 2>/dev/null' EXIT
    trap 'exit 143' TERM
    until [ -s "$numero" ]; do
        kill -0 "$_server_xvfb" 2>/dev/null || {
            echo "Xvfb did not start" >&2
            exit 1
        }
        [ "$EPOCHSECONDS" -lt "$scadenza" ] || {
            echo "Xvfb never said which display it serves" >&2
            exit 1
        }
        sleep 0.05
    done
    DISPLAY=":$(head -n 1 "$numero")" "$@" || esito=$?
    rm -f "$numero"
    exit "$esito"
}

# Qt on that display, with the fresh runtime folder of mode 0700 it wants in XDG_RUNTIME_DIR;
# the caller removes the folder.
sessione_xcb() {
    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    chmod 700 "$XDG_RUNTIME_DIR"
}
