"""Prints what AT-SPI reports of Bilurna's window, one line per object: its depth in the tree,
role, name, whether it is showing, its description, the names its labelled-by relations point
to, and, each after "→", those its label-for relations point to. With --eventi SECONDS, prints instead the focus and name events it hears from Bilurna
for that long, one line each: the event, the object's role and name. Used by tests/atspi.sh."""
import sys

import pyatspi
from gi.repository import GLib

ETICHETTATO_DA = pyatspi.RELATION_LABELLED_BY
ETICHETTA_DI = pyatspi.RELATION_LABEL_FOR


def bersagli(nodo, tipo):
    return sorted(
        relazione.getTarget(i).name
        for relazione in nodo.getRelationSet()
        if relazione.getRelationType() == tipo
        for i in range(relazione.getNTargets())
    )


def visita(nodo, profondita, righe):
    stato = nodo.getState()
    etichette = bersagli(nodo, ETICHETTATO_DA) + ["→" + n for n in bersagli(nodo, ETICHETTA_DI)]
    mostrato = "showing" if stato.contains(pyatspi.STATE_SHOWING) else "hidden"
    campi = [str(profondita), nodo.getRoleName(), nodo.name or "", mostrato, nodo.description or ""]
    righe.append("\t".join(campi + etichette))
    for figlio in nodo:
        if figlio is not None:
            visita(figlio, profondita + 1, righe)


def albero():
    righe = []
    for applicazione in pyatspi.Registry.getDesktop(0):
        if applicazione is not None and applicazione.name == "bilurna":
            for finestra in applicazione:
                visita(finestra, 0, righe)
    print("\n".join(righe))


def eventi(secondi):
    def ascolta(evento):
        sorgente = evento.source
        try:
            if sorgente.getApplication().name != "bilurna":
                return
            print(f"{evento.type}\t{evento.detail1}\t{sorgente.getRoleName()}\t{sorgente.name}",
                  flush=True)
        except Exception:  # an object gone while the event was on its way
            pass

    tipi = ["object:state-changed:focused", "window:activate",
            "object:property-change:accessible-name"]
    pyatspi.Registry.registerEventListener(ascolta, *tipi)
    print("listening", flush=True)
    GLib.timeout_add(int(secondi * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


if len(sys.argv) > 2 and sys.argv[1] == "--eventi":
    eventi(float(sys.argv[2]))
else:
    albero()
