# One deadline shared by every wait of a test script: sourced, not run.
# The script's whole time is BILURNA_LIMITE seconds (CTest's TIMEOUT for it, handed over by
# tests/CMakeLists.txt; 600 for a run by hand). Each wait may use whatever the waits before it
# left, so a loaded machine makes the test slower, never failed, and the deadline comes a little
# before the limit: a wait that never ends fails with its own message, not CTest's kill. Set
# once and exported, so that a script run again inside its own server (in_xvfb) keeps it.

if [ -z "${BILURNA_SCADENZA:-}" ]; then
    # Seconds kept after the deadline to report and clean up.
    BILURNA_SCADENZA=$((EPOCHSECONDS + ${BILURNA_LIMITE:-600} - 10))
    export BILURNA_SCADENZA
fi

# Whether the deadline is still ahead.
in_tempo() { [ "$EPOCHSECONDS" -lt "$BILURNA_SCADENZA" ]; }

# The seconds left, at least 1: the bound of a command that waits by itself (timeout).
rimasti() {
    local secondi=$((BILURNA_SCADENZA - EPOCHSECONDS))
    echo $((secondi > 1 ? secondi : 1))
}

# Runs the command until it succeeds, asking again every tenth of a second; fails (status 1)
# once the deadline has passed without it.
fino_a() {
    until "$@"; do
        in_tempo || return 1
        sleep 0.1
    done
}
