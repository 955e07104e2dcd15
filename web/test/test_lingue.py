"""Languages: the page's own, the decimal separator the browser's gives, the first of them
that Intl takes, and the tags it refuses."""

import json

import pytest

from banco.pagina import AVVIATA_O_NO, NON_VALIDO


def prova_separatore(p, accettato, rifiutato):
    """The last field takes `accettato` and reports `rifiutato`."""
    for testo, buono in ((accettato, True), (rifiutato, False)):
        p.scrivi_e_riavvia("Edit9", testo)
        assert p.rapporto_aperto() != buono, (p.js("return navigator.languages"), testo)
        if not buono:
            assert p.testo("RapportoTesto") == NON_VALIDO.format(testo)
            p.el("RapportoOk").click()


@pytest.mark.parametrize("lingua, accettato, rifiutato", [
    pytest.param("it-IT", "0,5", "0.5", marks=pytest.mark.ogni_motore, id="it-IT"),
    pytest.param("en-US", "0.5", "0,5", marks=pytest.mark.ogni_motore, id="en-US"),
    pytest.param("ar-EG", "0\u066b5", "0,5", id="ar-EG"),
])
def test_separatore(pagina, lingua, accettato, rifiutato):
    with pagina(lingua=lingua) as p:
        assert p.js("return navigator.language") == lingua
        prova_separatore(p, accettato, rifiutato)


# The browser's languages as given, before the page's scripts read them.
LINGUE_DATE = """
    Object.defineProperty(Navigator.prototype, 'language', { get: () => %s });
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => Object.freeze(%s) });"""


# A tag alone: "."; each tag before Italian: Italian's ",". One process (xdist's group) on
# one browser.
@pytest.mark.xdist_group("etichette di lingua")
@pytest.mark.motori("chromium", "firefox")
@pytest.mark.parametrize("etichetta, seguenti, accettato, rifiutato", [
    pytest.param("C", [], "0.5", "0,5", id="C"),
    *[pytest.param(etichetta, ["it-IT"], "0,5", "0.5", id=f"{etichetta!r}, it-IT")
      for etichetta in ("C", "", "x-invalid", "en_US", "C.UTF-8")],
])
def test_etichette_di_lingua(pagina, etichetta, seguenti, accettato, rifiutato):
    """A language tag the browser's Intl refuses: the separator comes from the browser's next
    language, or is "." when none is left, and the page starts."""
    lingue = LINGUE_DATE % (json.dumps(etichetta), json.dumps([etichetta] + seguenti))
    with pagina(prima=lingue, pronta=AVVIATA_O_NO) as p:
        assert p.js("return navigator.language") == etichetta
        avviso = p.js("return document.getElementById('Avviso').getClientRects().length"
                      " ? document.getElementById('Avviso').innerText : ''")
        assert not avviso, avviso
        prova_separatore(p, accettato, rifiutato)



# The browser's languages, then what the last field accepts and what it refuses. One process
# (xdist's group) on one browser.
@pytest.mark.xdist_group("lingue del browser")
@pytest.mark.parametrize("lingue, accettato, rifiutato", [
    (["C", "en-US"], "0.5", "0,5"),
    (["x-invalid", "ar-EG"], "0\u066b5", "0.5"),
    (["en_US", "de-DE", "en-US"], "0,5", "0.5"),
    (["", "C.UTF-8", "en-GB", "it-IT"], "0.5", "0,5"),
    (["it"], "0,5", "0.5"),
    (["", "C"], "0.5", "0,5"),
])
def test_separatore_dalle_lingue(pagina, lingue, accettato, rifiutato):
    """The decimal separator is that of the first of the browser's languages that Intl takes,
    whichever language and character it is, after any number of tags it refuses."""
    prima = LINGUE_DATE % (json.dumps(lingue[0]), json.dumps(lingue))
    with pagina(prima=prima, pronta=AVVIATA_O_NO) as p:
        assert p.js("return navigator.languages") == lingue
        assert not p.js("return document.getElementById('Avviso').getClientRects().length")
        prova_separatore(p, accettato, rifiutato)

@pytest.mark.motori("webkit")
def test_etichette_di_lingua_dal_locale(pagina):
    """WebKit takes its language from the locale: under C.UTF-8 it is "C", and alone; the
    separator is "." and the page starts."""
    with pagina(lingua="C", pronta=AVVIATA_O_NO) as p:
        assert p.js("return [navigator.language, ...navigator.languages]") == ["C", "C"]
        assert not p.js("return document.getElementById('Avviso').getClientRects().length")
        prova_separatore(p, "0.5", "0,5")


@pytest.mark.ogni_motore
def test_lingua_della_pagina(pagina):
    """The page says it is Italian, in a tag every browser takes, and no part of it says
    otherwise but the report's message, which is the system's own English."""
    with pagina() as p:
        lingua, canonica, altre = p.js("""
            const lingua = document.documentElement.lang;
            return [lingua, Intl.getCanonicalLocales(lingua),
                    [...document.querySelectorAll('body [lang]')].map((e) => [e.id, e.lang])];""")
        assert (lingua, canonica, altre) == ("it", ["it"], [["RapportoTesto", "en"]]), \
            (lingua, canonica, altre)
