"""Prints what AT-SPI reports of Bilurna's window, one line per object: role, name, whether it
is showing, and the names its labelled-by relations point to. Used by tests/atspi.sh."""
import pyatspi

ETICHETTATO_DA = pyatspi.RELATION_LABELLED_BY


def visita(nodo, righe):
    stato = nodo.getState()
    etichette = [
        relazione.getTarget(i).name
        for relazione in nodo.getRelationSet()
        if relazione.getRelationType() == ETICHETTATO_DA
        for i in range(relazione.getNTargets())
    ]
    mostrato = "showing" if stato.contains(pyatspi.STATE_SHOWING) else "hidden"
    righe.append("\t".join([nodo.getRoleName(), nodo.name or "", mostrato] + sorted(etichette)))
    for figlio in nodo:
        if figlio is not None:
            visita(figlio, righe)


righe = []
for applicazione in pyatspi.Registry.getDesktop(0):
    if applicazione is not None and applicazione.name == "bilurna":
        for finestra in applicazione:
            visita(finestra, righe)
print("\n".join(righe))
