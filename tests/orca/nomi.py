"""Prints the names (or, for an object with none, the text) of the accessible objects of every
application on the AT-SPI bus that match a regular expression, one a line, in tree order: what a
screen reader would find there (the panel's figures, say) without moving the focus.
Usage: nomi.py REGEX"""
import re
import sys

import pyatspi

cercato = re.compile(sys.argv[1])


def visita(nodo, profondita=0):
    if nodo is None or profondita > 40:
        return
    nome = nodo.name or ""
    if not nome:
        try:
            nome = nodo.queryText().getText(0, -1)
        except NotImplementedError:
            pass
    if cercato.search(nome):
        print(nome)
    for figlio in nodo:
        visita(figlio, profondita + 1)


for applicazione in pyatspi.Registry.getDesktop(0):
    visita(applicazione)
