"""A screen reader that starts listening once the window is already active hears it: the window
activated and the control with the focus. Qt's bridge to AT-SPI connects only once the event
loop runs, and on a busy machine the window can be shown and activated before it; what it
announced then is lost. Here that order is made certain: the program starts on a session bus
where no AT-SPI bus is known (the bus runs beside it, reached by its address alone), its window
is activated, and only then is the AT-SPI bus made known to it; a listener registered there from
the start must hear the window and its focus. Skipped (status 77) when a tool is missing.
Usage: ascolto_tardivo.py PATH/TO/bilurna"""
import importlib.util
import queue
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

QUI = Path(__file__).resolve().parent
sys.path.insert(0, str(QUI))

from sessione import (BUS_ACCESSIBILITA, Guasto, Sessione, aspetta,  # noqa: E402
                      indirizzo_atspi)

SALTA = 77
ENTRO = 60
PRIMO_CAMPO = "Velocità Palla: intensità (px/sec)"

# Listens on the AT-SPI bus its environment names; prints "pronto" once registered, then each
# window activation and each focus gained as "kind|name".
ASCOLTATORE = r"""
import sys
import pyatspi

def evento(e):
    if e.type.startswith("window:activate") or e.detail1:
        print(f"{e.type}|{e.source.name}", flush=True)

pyatspi.Registry.registerEventListener(evento, "window:activate",
                                       "object:state-changed:focused")
print("pronto", flush=True)
pyatspi.Registry.start()
"""

# Owns org.a11y.Bus on the program's session bus and gives the AT-SPI bus's address, as the
# bus launcher does: the program's bridge connects when the name appears.
INDICATORE = r"""
import sys
from gi.repository import Gio, GLib

sessione, indirizzo = sys.argv[1], sys.argv[2]
xml = ('<node><interface name="org.a11y.Bus"><method name="GetAddress">'
       '<arg type="s" direction="out"/></method></interface></node>')
bus = Gio.DBusConnection.new_for_address_sync(
    sessione, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

def chiamata(conn, mittente, percorso, interfaccia, metodo, parametri, invocazione):
    invocazione.return_value(GLib.Variant("(s)", (indirizzo,)))

bus.register_object("/org/a11y/bus", Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0],
                    chiamata, None, None)
Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, None, None)
GLib.MainLoop().run()
"""


# A session bus that starts no service when its name is asked for: on the standard one, a
# call to org.a11y.Bus would start an AT-SPI bus for the program, or a portal it then waits on.
BUS_SENZA_SERVIZI = """<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def bus_sessione(sessione, nome, configurazione=None):
    comando = ["dbus-daemon", "--nofork", "--print-address=1"]
    if configurazione:
        percorso = sessione.cartella / f"{nome}.conf"
        percorso.write_text(configurazione)
        comando.append(f"--config-file={percorso}")
    else:
        comando.append("--session")
    dbus = sessione.avvia(nome, comando, stdout=subprocess.PIPE)
    indirizzo = dbus.stdout.readline().decode().strip()
    if not indirizzo:
        raise Guasto(f"{nome} gave no address")
    return indirizzo


def prova(programma):
    """Gives back what is wrong (empty when the listener heard the window and its focus)."""
    sessione = Sessione()
    try:
        sessione._prepara_casa()
        sessione._avvia_schermo()
        schermo = sessione.env.pop("DISPLAY")
        # The AT-SPI bus on a session bus of its own, and off the screen (whose root window
        # would tell its address to the program).
        sessione.env["DBUS_SESSION_BUS_ADDRESS"] = bus_sessione(sessione, "dbus-atspi")
        sessione.avvia("atspi", [BUS_ACCESSIBILITA, "--launch-immediately"])

        atspi = aspetta(lambda: indirizzo_atspi(sessione.env), ENTRO,
                        "the AT-SPI bus did not start", passo=0.2)
        ascoltatore = sessione.avvia("ascoltatore", ["/usr/bin/python3", "-c", ASCOLTATORE],
                                     env={"AT_SPI_BUS_ADDRESS": atspi},
                                     stdout=subprocess.PIPE, text=True)
        if ascoltatore.stdout.readline().strip() != "pronto":
            raise Guasto(f"the listener did not start: {sessione.uscita('ascoltatore')}")

        # The program's session: its screen, no AT-SPI bus yet, and no window manager (under
        # load openbox now and then leaves a new window unmapped): the window is given the
        # focus by its own window, as a click on it would.
        sessione.env["DISPLAY"] = schermo
        sessione.env["DBUS_SESSION_BUS_ADDRESS"] = bus_sessione(sessione, "dbus", BUS_SENZA_SERVIZI)
        sessione.avvia("bilurna", [str(programma)],
                       env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"})

        def finestra():
            esito = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Bilurna$"],
                                   env=sessione.env, capture_output=True, text=True, timeout=30)
            return esito.stdout.split()[0] if esito.stdout.split() else ""

        def con_fuoco():
            esito = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                                   env=sessione.env, capture_output=True, text=True, timeout=30)
            return esito.stdout.strip() == "Bilurna"

        sessione.xdotool("windowfocus", aspetta(finestra, ENTRO, "the window did not show"))
        aspetta(con_fuoco, ENTRO, "the window did not take the focus")
        sessione.avvia("indicatore", ["/usr/bin/python3", "-c", INDICATORE,
                                      sessione.env["DBUS_SESSION_BUS_ADDRESS"], atspi])

        attesi = {"window:activate|Bilurna", f"object:state-changed:focused|{PRIMO_CAMPO}"}
        righe = queue.Queue()
        threading.Thread(target=lambda: [righe.put(r.strip()) for r in ascoltatore.stdout],
                         daemon=True).start()
        sentiti = []
        fine = time.monotonic() + ENTRO
        while not attesi <= set(sentiti) and time.monotonic() < fine:
            try:
                sentiti.append(righe.get(timeout=max(0.0, fine - time.monotonic())))
            except queue.Empty:
                break
        print("heard:", *sentiti, sep="\n    ")
        return sorted(attesi - set(sentiti))
    except Guasto:
        print("\n".join(sessione.diagnosi()))
        raise
    finally:
        sessione.__exit__(None, None, None)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    programma = Path(sys.argv[1]).resolve()
    strumenti = ["Xvfb", "dbus-daemon", "dbus-send", "xdotool"]
    assenti = [s for s in strumenti if shutil.which(s) is None]
    assenti += [p for p in (BUS_ACCESSIBILITA, str(programma)) if not Path(p).exists()]
    if importlib.util.find_spec("pyatspi") is None:
        assenti.append("pyatspi")
    if assenti:
        print(f"SKIP: missing {', '.join(assenti)}")
        return SALTA
    def terminato(*_):
        raise SystemExit(143)  # leaves the session, which stops its processes

    signal.signal(signal.SIGTERM, terminato)
    try:
        mancano = prova(programma)
    except Guasto as guasto:
        mancano = [str(guasto)]
    for cosa in mancano:
        print(f"FAIL: not heard: {cosa}", file=sys.stderr)
    return 1 if mancano else 0


if __name__ == "__main__":
    sys.exit(main())
