"""What a screen reader is given beyond the controls' names: the scene's words as the image's
description, the panel's figures in words in a named group, the window's events in one polite
live region that never floods, and the report's message as its dialog's description."""

import re

import pytest

from banco.pagina import NON_VALIDO

# The least time between two changes of the live region (lettore.js), ms; a timer may fire a
# little early in some engines.
PAUSA = 2500
TOLLERANZA = 50

# Counts, in the page, each change of the live region to new words (its time and text) and
# each impact (the panel's last figure written again).
ASCOLTA = """
    const regione = document.getElementById('Annunci');
    globalThis.BilurnaAscolto = { annunci: [], urti: 0 };
    new MutationObserver((cambi) => {
        if (regione.textContent !== '') {
            BilurnaAscolto.annunci.push([performance.now(), regione.textContent]);
        }
    }).observe(regione, { childList: true, characterData: true, subtree: true });
    new MutationObserver((cambi) => { BilurnaAscolto.urti += cambi.length; })
        .observe(document.getElementById('Label11'), { childList: true });
    return performance.now();"""

# The student typing in a field for `arguments[0]` ms, a character every 100 ms; the last
# keystroke's time kept.
BATTI = """
    const campo = document.getElementById('Edit5');
    const fine = performance.now() + arguments[0];
    (function batti() {
        if (performance.now() < fine) {
            campo.dispatchEvent(new Event('input', { bubbles: true }));
            BilurnaAscolto.battuta = performance.now();
            setTimeout(batti, 100);
        }
    })();
    return fine;"""


def adesso(p):
    return p.js("return performance.now()")


def attendi_fino(p, quando, fotogrammi=0):
    """Until the page's clock reaches `quando` and it has drawn `fotogrammi` more frames (a
    throttled page's timers may lag its clock)."""
    fine = p.fotogrammi() + fotogrammi
    p.attendi(lambda d: adesso(p) >= quando and p.fotogrammi() >= fine, 60)


# Masses of 1e12 and discs too large to part: each wider than the box, so that they overlap
# wherever the restart finds them (discs that merely fill the box can stay apart, each held at
# a wall). An impact every few ticks.
INTRAPPOLATI = {"Edit7": "1e12", "Edit5": "320", "Edit6": "320"}


def riavvia_con(p, campi):
    """The system started again with these fields, running."""
    for campo, testo in campi.items():
        p.scrivi(campo, testo)
    p.riavvia()
    assert not p.rapporto_aperto() and p.testo("Button1") == "Ferma il sistema"


def albero(p):
    p.driver.execute_cdp_cmd("Accessibility.enable", {})
    nodi = p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return {n["nodeId"]: n for n in nodi}


def valore(nodo, chiave):
    return nodo.get(chiave, {}).get("value")


def proprieta(nodo, nome):
    return next((q["value"].get("value") for q in nodo.get("properties", [])
                 if q["name"] == nome), None)


def test_albero_per_il_lettore(pagina):
    """Chromium's accessibility tree: the scene an image "Scena" described by its words, kept
    current; the panel a group "Dati delle collisioni" with a heading, each figure named in
    words with the decimal comma, each speed before its direction, while the label shows the
    designed text with its "."; one polite status; the report described by its message."""
    with pagina() as p:
        progetto = p.progetto()
        nodi = albero(p)
        scena = next(n for n in nodi.values() if valore(n, "role") == "image")
        assert valore(scena, "name") == "Scena"
        assert valore(scena, "description").startswith("Sistema in moto. Palla, verde, "), scena
        # The panel, after impacts: its figures in the reading order, in words.
        p.el("Button4").click()
        p.attendi(lambda d: p.testo("Label8").startswith("Int Palla = "))
        nodi = albero(p)
        gruppo = next(n for n in nodi.values() if valore(n, "role") == "group"
                      and valore(n, "name") == progetto["pannello"]["nome"])
        figli = [nodi[i] for i in gruppo["childIds"] if not nodi[i].get("ignored")]
        assert valore(figli[0], "role") == "heading"
        assert [valore(n, "role") for n in figli[1:]] == ["image"] * 11, figli
        nomi = [valore(n, "name") for n in figli[1:]]
        assert nomi[0].startswith("Velocità della Palla dopo l'urto, intensità: "), nomi
        assert nomi[1].startswith("Velocità della Palla dopo l'urto, angolo: "), nomi
        for nome, etichetta in zip(nomi, progetto["pannello"]["ordine"]):
            numero = nome.split(": ", 1)[1]
            # Digits with a comma, never a full stop between digits; a minus as a word.
            assert not re.search(r"\d\.\d", numero) and "-" not in numero, (etichetta, nome)
            assert re.search(r"\d", numero), (etichetta, nome)
            assert "." in p.testo(etichetta) and " = " in p.testo(etichetta), etichetta
        p.el("Button1").click()
        p.attendi(lambda d: valore(next(n for n in albero(p).values()
                                        if valore(n, "role") == "image"), "description")
                  .startswith("Sistema fermo. "))
        stato = [n for n in albero(p).values() if valore(n, "role") == "status"]
        assert len(stato) == 1 and proprieta(stato[0], "live") == "polite", stato
        # The report: its title, its message as its description, its button.
        p.scrivi("Edit1", "x")
        p.el("Button1").click()  # stopped: this start reads the field
        assert p.rapporto_aperto()
        dialogo = next(n for n in albero(p).values() if valore(n, "role") == "alertdialog")
        assert valore(dialogo, "name") == progetto["nomeProgramma"]
        assert valore(dialogo, "description") == NON_VALIDO.format("x"), dialogo
        ok = next(n for n in albero(p).values() if valore(n, "role") == "button"
                  and valore(n, "name") == "OK")
        assert valore(ok, "description") == NON_VALIDO.format("x"), ok
        p.el("RapportoOk").click()
        p.attendi(lambda d: not p.rapporto_aperto())
        assert p.attivo() == "Button1"


@pytest.mark.ogni_motore
def test_marcatura_per_il_lettore(pagina):
    """What every engine is given: the scene described by words no one sees and Tab never
    reaches, the panel's group hidden with its labels and in the reading order, its figures'
    words as their names, the live region, the report's English message marked as such."""
    with pagina() as p:
        progetto = p.progetto()
        marcatura = p.js("""
            const e = (id) => document.getElementById(id);
            const descritta = e(e('Image3').getAttribute('aria-describedby'));
            return {
                descrizione: descritta.textContent, nascosta: descritta.hidden,
                ruolo: e('Image3').getAttribute('role'),
                nome: e('Image3').getAttribute('aria-label'),
                gruppo: [e('Pannello').getAttribute('role'), e('Pannello').hidden,
                         e(e('Pannello').getAttribute('aria-labelledby')).textContent],
                ordine: [...e('Pannello').querySelectorAll('.etichetta')].map((l) => l.id),
                regione: [e('Annunci').getAttribute('role'),
                          e('Annunci').getAttribute('aria-live'), e('Annunci').hidden],
                rapporto: [e('Rapporto').getAttribute('aria-describedby'),
                           e('RapportoOk').getAttribute('aria-describedby'),
                           e('RapportoTesto').lang],
            };""")
        assert marcatura["descrizione"].startswith("Sistema in moto. "), marcatura
        assert marcatura["nascosta"] and marcatura["ruolo"] == "img", marcatura
        assert marcatura["nome"] == "Scena"
        assert marcatura["gruppo"] == ["group", True, progetto["pannello"]["nome"]], marcatura
        assert marcatura["ordine"] == progetto["pannello"]["ordine"], marcatura
        assert marcatura["regione"] == ["status", "polite", False], marcatura
        assert marcatura["rapporto"] == ["RapportoTesto", "RapportoTesto", "en"], marcatura
        p.el("Button4").click()
        assert not p.js("return document.getElementById('Pannello').hidden")
        p.attendi(lambda d: p.testo("Label15").startswith("Int Qtot = "))
        nome = p.js("return document.getElementById('Label15').getAttribute('aria-label')")
        assert nome.startswith("Quantità di moto totale, intensità: "), nome
        assert not re.search(r"\d\.\d", nome), nome
        p.el("Button4").click()
        assert p.js("return document.getElementById('Pannello').hidden")


@pytest.mark.ogni_motore
def test_eventi_annunciati(pagina):
    """The stop, the panel shown and hidden and the start are said in the live region, each in
    its turn, and an impact with both discs' new speeds and directions in words; a report
    empties the region and drops what waited."""
    with pagina() as p:
        p.js(ASCOLTA)
        p.attendi(lambda d: p.testo("Annunci").startswith("Urto. Palla: "), 30)
        urto = p.testo("Annunci")
        assert re.fullmatch(r"Urto\. Palla: [^.]+ pixel al secondo, direzione [^.]+ gradi\. "
                            r"Muro: [^.]+ pixel al secondo, direzione [^.]+ gradi\.", urto), urto
        for pulsante, detto in (("Button1", "Sistema fermato"),
                                ("Button4", "Dati delle collisioni mostrati"),
                                ("Button4", "Dati delle collisioni nascosti"),
                                ("Button1", "Sistema avviato")):
            p.el(pulsante).click()
            p.attendi(lambda d: p.testo("Annunci").startswith(detto), 30)
        tempi = [t for t, _ in p.js("return BilurnaAscolto.annunci")]
        assert all(b - a >= PAUSA - TOLLERANZA for a, b in zip(tempi, tempi[1:])), tempi
        # A report speaks for itself: the region is emptied, and nothing waits for its end (the
        # stop just before it included).
        p.scrivi_e_riavvia("Edit1", "x")
        assert p.rapporto_aperto() and p.testo("Annunci") == ""
        aperto = adesso(p)
        attendi_fino(p, aperto + PAUSA + 500)
        assert p.testo("Annunci") == ""
        p.el("RapportoOk").click()
        p.attendi(lambda d: not p.rapporto_aperto())
        chiuso = adesso(p)
        attendi_fino(p, chiuso + PAUSA + 500)
        assert [a for a in p.js("return BilurnaAscolto.annunci") if a[0] > aperto] == []


@pytest.mark.ogni_motore
@pytest.mark.parametrize("campi, urti_minimi", [
    ({}, 0),  # the designed discs: an impact now and then
    (INTRAPPOLATI, 20),
], ids=["normali", "intrappolati"])
def test_nessuna_valanga_di_annunci(pagina, campi, urti_minimi):
    """Over six seconds of the page's frames (an impact every few ticks with trapped discs)
    the live region changes at most once each pause, each change one impact at most (the
    latest), however many impacts come."""
    with pagina() as p:
        riavvia_con(p, campi)
        inizio = p.js(ASCOLTA)
        attendi_fino(p, inizio + 6000, 100)
        ascolto = p.js("return BilurnaAscolto")
        durata = adesso(p) - inizio
        tempi = [t for t, _ in ascolto["annunci"]]
        assert len(tempi) <= 1 + durata / (PAUSA - TOLLERANZA), ascolto["annunci"]
        assert all(b - a >= PAUSA - TOLLERANZA for a, b in zip(tempi, tempi[1:])), tempi
        assert all(testo.count("Urto.") <= 1 for _, testo in ascolto["annunci"]), ascolto
        assert ascolto["urti"] >= urti_minimi, (ascolto["urti"], p.fotogrammi(), p.periodi())
        if urti_minimi:
            assert len(tempi) >= 1, ascolto


@pytest.mark.ogni_motore
def test_battitura_trattiene_gli_annunci(pagina):
    """While the student types nothing is said, however many impacts come; once typing has
    stopped, at most the latest impact is, not the backlog."""
    with pagina() as p:
        riavvia_con(p, INTRAPPOLATI)
        p.js(ASCOLTA)
        fine = p.js(BATTI, 6000)
        inizio = fine - 6000
        # The quiet after typing, then a pause; a hundred frames of impacts meanwhile.
        attendi_fino(p, fine + 2000 + PAUSA + 500, 100)
        ascolto = p.js("return BilurnaAscolto")
        quiete = ascolto["battuta"] + 2000 - TOLLERANZA
        # The first keystroke may follow an announcement just made; none after it until the
        # quiet after the last one.
        durante = [a for a in ascolto["annunci"] if inizio + 10 < a[0] < quiete]
        assert durante == [], (durante, ascolto["battuta"])
        dopo = [a for a in ascolto["annunci"] if a[0] >= quiete]
        assert len(dopo) <= 2, dopo
        assert all(testo.count("Urto.") <= 1 for _, testo in dopo), dopo
        assert ascolto["urti"] >= 20, (ascolto["urti"], p.fotogrammi(), p.periodi(),
                                       p.testo("Label8"), p.testo("Label11"))


@pytest.mark.ogni_motore
def test_nessun_annuncio_col_rapporto_aperto(pagina):
    """Trapped discs whose masses sum to zero fault at each impact: a report stays open while
    they go on meeting, and nothing is said in the region meanwhile; the report speaks for
    itself."""
    with pagina() as p:
        for campo, testo in {**INTRAPPOLATI, "Edit7": "-3"}.items():
            p.scrivi(campo, testo)
        p.js(ASCOLTA)
        p.riavvia()
        p.attendi(lambda d: p.rapporto_aperto())
        aperto = adesso(p)
        urti = p.js("return BilurnaAscolto.urti")
        attendi_fino(p, aperto + 2 * PAUSA, 100)
        ascolto = p.js("return BilurnaAscolto")
        assert p.rapporto_aperto() and p.testo("Annunci") == "", ascolto
        assert [a for a in ascolto["annunci"] if a[0] > aperto] == [], ascolto
        assert ascolto["urti"] > urti, ascolto  # impacts came all the same
