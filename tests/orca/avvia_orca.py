"""Starts Orca as /usr/bin/orca does, but for a test: its debug log is written line by line
(/usr/bin/orca opens it block-buffered, so the last words spoken would wait in the buffer), at
the level that holds what it speaks, and it starts beside other Orcas of the same user
(/usr/bin/orca refuses to start while any process of the user named orca runs anywhere on the
machine, not only in this session). Settings from $XDG_DATA_HOME/orca/user-settings.conf.
Usage: avvia_orca.py LOG"""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO  # what is spoken is logged at this level
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (after the log is set, as /usr/bin/orca does)

gestore = orca.getSettingsManager()
gestore.activate(None, {})
sys.path.insert(0, gestore.getPrefsDir())
sys.exit(orca.main())
