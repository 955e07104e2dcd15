#!/usr/bin/env bash
# Closing the window in each state (running, stopped, error dialog open) ends the program
# cleanly: exit status 0 and, in a sanitizer build, no leak or error report.
# Usage: chiusura.sh path/to/bilurna path/to/chiudi_finestra
set -euo pipefail
source "$(dirname "$0")/x11_comune.sh"
in_xvfb "$0" "$@"
programma="$1"
chiudi="$2"

# Closes the main window and checks how the program ended.
chiudi_e_verifica() {
    local stato=$1
    "$chiudi" "$finestra"
    aspetta_fine "$stato"
    echo "$stato: closed cleanly"
}

avvia
aspetta_scena "$(mktemp -p "${XDG_RUNTIME_DIR}" XXXX.png)" # running: both discs drawn
chiudi_e_verifica "running"

avvia
clic $BUTTON2
clic $BUTTON3
clic $BUTTON1 # the close comes after the clicks in the X server's order: the system is stopped
chiudi_e_verifica "stopped"

avvia
scrivi $EDIT1 "abc"
clic $BUTTON1
clic $BUTTON1
aspetta_finestre 2
dialogo=$(finestre | grep -v -x "$finestra" | head -n 1)
# While the dialog is open the main window is blocked, as on any desktop: the close waits.
"$chiudi" "$finestra"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "dialog open: the blocked window closed"
"$chiudi" "$dialogo"
aspetta_finestre 1
chiudi_e_verifica "dialog dismissed"

echo "3 passed, 0 failed"
