"""The page's start: from disk, laid out as designed, the window before the module and the
clicks it is given, the folder users get, and the one line a page that cannot start shows."""

import shutil

import pytest

from banco.geometria import rettangolo, sovrapposti
from banco.immagini import colore_esadecimale, pixel_di
from banco.pagina import PRONTA

# Holds the module's start until the test lets it go: the page's factory, Bilurna, waits for
# BilurnaRilascia().
MODULO_TRATTENUTO = """
let fabbrica = null;
Object.defineProperty(globalThis, 'Bilurna', {
    configurable: true,
    get() {
        return fabbrica && ((opzioni) => new Promise((via) => {
            globalThis.BilurnaRilascia = via;
        }).then(() => fabbrica(opzioni)));
    },
    set(valore) { fabbrica = valore; },
});
"""


@pytest.mark.ogni_motore
def test_apertura_da_disco(pagina):
    with pagina() as p:
        assert p.driver.title == "Bilurna", p.driver.title
        assert p.js("return document.fonts.check('11px \"Liberation Sans\"')")
        assert p.scena()[:2] == [500, 500]
        # The module's pixels reach the canvas channel for channel: the background is the
        # window's colour, the discs are drawn in clGreen and clBlue.
        sfondo = colore_esadecimale(p.progetto()["colori"]["clInactiveBorder"])
        colori = p.colori_della_scena()
        assert {",".join(map(str, sfondo)) + ",255", "0,128,0,255", "0,0,255,255"} <= colori, \
            colori
        assert p.attivo() == "Edit1"
        assert p.js("const e = document.activeElement;"
                    "return e.selectionStart === 0 && e.selectionEnd === e.value.length")


@pytest.mark.ogni_motore
def test_disposizione(pagina):
    """Every control at its designed place, every caption inside its designed box."""
    with pagina() as p:
        progetto = p.progetto()
        origine = rettangolo(p, "Form1")
        gruppo = progetto["gruppo"]
        assert p.js("return document.getElementById('Form1').clientHeight") == 500
        # The title is bold and of its designed size, as on the desktop.
        titolo = p.js("const s = getComputedStyle(document.getElementById(arguments[0]));"
                      "return [s.fontWeight, s.fontSize]", progetto["titolo"])
        assert titolo == ["700", f'{progetto["carattereTitolo"]}px'], titolo
        # The captions' size by the rule the desktop follows: the desktop's 10 px.
        dimensione = p.js("return getComputedStyle(document.getElementById('Label1')).fontSize")
        assert dimensione == "10px", dimensione
        for c in progetto["controlli"]:
            r = rettangolo(p, c["nome"])
            if c["nelGruppo"]:
                assert abs(r["left"] - origine["left"] - c["left"] - gruppo["left"]) < 0.01, \
                    (c, r)
                assert abs(r["top"] - origine["top"] - c["top"] - gruppo["top"]) < 0.01, (c, r)
            if c["tipo"] != "etichetta":
                assert (round(r["width"]), round(r["height"])) == (c["width"], c["height"]), c
            if c["tipo"] == "pulsante":
                testo = p.js("const r = document.createRange();"
                             "r.selectNodeContents(document.getElementById(arguments[0]));"
                             "return r.getBoundingClientRect().width", c["nome"])
                assert testo <= c["width"] - 4, (c, testo)
            else:
                fuori = p.js("const e = document.getElementById(arguments[0]);"
                             "return e.scrollWidth > e.clientWidth", c["nome"])
                assert not fuori, c
                if c["nome"] != progetto["titolo"] and c["nome"] != progetto["etichettaACapo"]:
                    assert r["width"] <= c["width"] + 0.5 or not c["nelGruppo"], (c, r)
        # No two controls of the group overlap.
        rettangoli = p.js("""
            return [...document.querySelectorAll('#DatiIniziali > *')].map(e => {
                const r = e.getBoundingClientRect();
                return [e.id, r.left, r.top, r.right, r.bottom];
            });""")
        assert not sovrapposti(rettangoli), sovrapposti(rettangoli)


def test_finestra_prima_del_modulo(pagina):
    """Before the module is ready the page shows the whole window, laid out as it will stay,
    the first field focused and selected; a click then is carried out once the module is
    ready, not lost."""
    pronta = "return typeof globalThis.BilurnaRilascia === 'function'"
    with pagina(prima=MODULO_TRATTENUTO, pronta=pronta) as p:
        luoghi = """return [...document.querySelectorAll('#Form1, #Form1 *')]
            .filter((e) => e.getClientRects().length)
            .map((e) => { const r = e.getBoundingClientRect();
                          return [e.id, r.left, r.top, r.width, r.height]; });"""
        prima = p.js(luoghi)
        assert {"Image3", "DatiIniziali", "Edit1", "Edit9", "Button1", "Button4"} <= \
            {r[0] for r in prima}, prima
        assert p.testo("Button1") == "Ferma il sistema"
        assert p.js("return document.getElementById('Edit1').value") == "300"
        # The empty scene in the window's colour; a screenshot, as the canvas itself is blank.
        atteso = colore_esadecimale(p.js("return BilurnaProgetto.colori.clInactiveBorder"))
        centro = p.js("""const r = document.getElementById('Image3').getBoundingClientRect();
                         return [r.left + r.width / 2, r.top + r.height / 2];""")
        schermata = p.driver.get_screenshot_as_png()
        assert pixel_di(schermata, *centro) == atteso, (pixel_di(schermata, *centro), atteso)
        assert p.attivo() == "Edit1"
        assert p.js("return globalThis.BilurnaModulo") is None
        p.el("Button1").click()  # stop, before the module is there
        p.js("BilurnaRilascia()")
        p.attendi(lambda d: p.js(PRONTA))
        assert p.testo("Button1") == "Avvia il sistema"
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        assert p.js(luoghi) == prima  # nothing moved when the module took over


# The module held back until BilurnaRilascia(), as MODULO_TRATTENUTO holds it; once it is
# given to the page, every click it is handed is written down, in order.
MODULO_TRATTENUTO_E_CLIC = """
let fabbrica = null;
globalThis.clicRicevuti = [];
Object.defineProperty(globalThis, 'Bilurna', {
    configurable: true,
    get() {
        return fabbrica && ((opzioni) => new Promise((via) => {
            globalThis.BilurnaRilascia = via;
        }).then(() => fabbrica(opzioni)).then((modulo) => {
            // The loader binds its export at the first call, by writing it over itself.
            let clic = modulo._bilurna_clic;
            const contato = (numero) => {
                clicRicevuti.push(numero);
                return clic(numero);
            };
            Object.defineProperty(modulo, '_bilurna_clic', {
                get: () => contato,
                set: (valore) => { clic = valore; },
            });
            return modulo;
        }));
    },
    set(valore) { fabbrica = valore; },
});
"""

# Every control of the window as the document has it: its kind, its text or value, shown or
# not, the field a label names, its accessible name.
MARCATURA = """
    return [...document.querySelectorAll('#Form1 [id]')].map((e) => [
        e.id, e.tagName.toLowerCase(), e.tagName === 'INPUT' ? e.value : e.textContent,
        e.hidden, e.getAttribute('for'), e.getAttribute('aria-label')]);"""

# The window's elements that are the page's own, not the table's: the scene, the group box,
# and what a screen reader is given (the scene's words, the panel's group and heading, the
# announcements).
PROPRI_DELLA_PAGINA = {"Image3", "DatiIniziali", "DescrizioneScena", "Pannello",
                       "PannelloTitolo", "Annunci"}

# A button's caption as designed, after an odd number of presses and after an even one (the
# desktop's own texts, which differ from the designed one for the position lines).
DIDASCALIE = {
    "Button1": ("Ferma il sistema", "Avvia il sistema", "Ferma il sistema"),
    "Button2": ("Visualizza linee vettori posizione",
                "Non visualizzare linee dei vettori posizione",
                "Visualizza linee dei vettori posizione"),
    "Button3": ("Visualizza linee vettori sistema (c.m.)",
                "Non visualizzare linee vettori sistema (c.m.)",
                "Visualizza linee vettori sistema (c.m.)"),
    "Button4": ("Vedi dati collisioni", "Chiudi dati collisioni", "Vedi dati collisioni"),
}


# The buttons pressed before the module is ready. One process (xdist's group) on one browser.
@pytest.mark.xdist_group("clic prima del modulo")
@pytest.mark.parametrize("sequenza", [
    [], ["Button2"], ["Button2", "Button3", "Button2"],
    ["Button4", "Button1", "Button2", "Button1", "Button4", "Button3"],
], ids=lambda sequenza: ",".join(sequenza) or "nessuno")
def test_clic_prima_del_modulo(pagina, sequenza):
    """The window painted before the module is the design table's, control for control (kind,
    text, shown or hidden, the field each label names, the accessible names), and the module
    changes none of it when it takes over; the buttons pressed before it is ready are carried
    out once it is, every one, in the order pressed, and a press after that at once."""
    pronta = "return typeof globalThis.BilurnaRilascia === 'function'"
    with pagina(prima=MODULO_TRATTENUTO_E_CLIC, pronta=pronta) as p:
        prima = p.js(MARCATURA)
        for nome in sequenza:
            p.el(nome).click()
        assert p.js("return globalThis.BilurnaModulo") is None
        assert p.js("return clicRicevuti") == []
        p.js("BilurnaRilascia()")
        p.attendi(lambda d: p.js(PRONTA), 30)
        numeri = [int(nome.removeprefix("Button")) for nome in sequenza]
        assert p.js("return clicRicevuti") == numeri, p.js("return clicRicevuti")
        for nome, (progettato, dispari, pari) in DIDASCALIE.items():
            volte = sequenza.count(nome)
            atteso = dispari if volte % 2 else pari if volte else progettato
            assert p.testo(nome) == atteso, (nome, p.testo(nome))
        if not sequenza:
            tabella = {c["nome"]: c for c in p.progetto()["controlli"]}
            tipi = {"campo": "input", "pulsante": "button"}
            for nome, tag, testo, nascosto, campo, accessibile in prima:
                if nome in PROPRI_DELLA_PAGINA:
                    continue
                c = tabella[nome]
                assert tag == tipi.get(c["tipo"], "label" if c.get("campo") else "span"), \
                    (nome, tag, c)
                assert testo == c["testo"], (nome, testo, c)
                assert nascosto == (not c["mostrato"]), (nome, c)
                assert campo == c.get("campo"), (nome, c)
                assert accessibile == c.get("nomeAccessibile"), (nome, c)
            assert {r[0] for r in prima} == set(tabella) | PROPRI_DELLA_PAGINA
            # What is shown stays as it was; the hidden panel's figures run on, and the
            # announcements tell what happens.
            dopo = p.js(MARCATURA)
            assert len(dopo) == len(prima)
            cambiati = [(a, b) for a, b in zip(prima, dopo)
                        if a != b and not a[3] and a[0] != "Annunci"]
            assert not cambiati, cambiati
        p.el("Button2").click()
        assert p.js("return clicRicevuti") == numeri + [2], p.js("return clicRicevuti")


@pytest.mark.ogni_motore
def test_pagina_degli_utenti(pagina, banco):
    """The folder users get has no measuring hooks, and its page runs all the same: drawn,
    started and stopped, its report shown."""
    utenti = banco.utenti
    assert utenti is not None, "no --utenti folder given: the page users get was not tried"
    assert not (utenti / "misure.js").exists()
    assert "misure.js" not in (utenti / "index.html").read_text()
    pronta = "return globalThis.BilurnaModulo !== undefined"
    with pagina(indirizzo=(utenti / "index.html").as_uri(), pronta=pronta) as p:
        assert p.js("return typeof BilurnaMisure") == "undefined"
        p.attendi(lambda d: p.scena()[:2] == [500, 500])
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)  # it moves
        p.scrivi_e_riavvia("Edit1", "abc")  # started again: the bad field is reported
        p.attendi(lambda d: p.rapporto_aperto())
        assert "'abc' is not a valid floating point value." in p.testo("RapportoTesto")


def avviso_solo(p, inizio):
    """The page shows one line, beginning so, and nothing of the window."""
    p.attendi(lambda d: p.js("return document.getElementById('Avviso').innerText")
              .startswith(inizio), 10)
    assert p.js("return document.getElementById('Avviso').getClientRects().length") == 1
    assert p.js("return document.getElementById('Form1').getClientRects().length") == 0


CARICATA = "return document.readyState === 'complete'"


def test_index_da_solo(pagina, banco, tmp_path):
    """index.html opened without its folder: one line says what is missing and what to do."""
    shutil.copy(banco.indice, tmp_path)
    with pagina(indirizzo=(tmp_path / "index.html").as_uri(), pronta=CARICATA,
                console=False) as p:
        avviso_solo(p, "Mancano i file di Bilurna accanto a index.html")


def test_politica_dei_contenuti(pagina, servito):
    """A server whose Content-Security-Policy refuses WebAssembly: the page runs the module
    built to JavaScript, with no line shown (test_senza_webassembly.py compares its frames);
    with the policy that allows WebAssembly it runs the WebAssembly."""
    rigida = servito({"Content-Security-Policy": "default-src 'self'"})
    with pagina(indirizzo=rigida.indirizzo, console=False) as p:
        assert p.js("return BilurnaMisure.provenienza") == "js"
        assert not p.js("return document.getElementById('Avviso').getClientRects().length")
        assert p.scena()[:2] == [500, 500]
    consigliata = servito({"Content-Security-Policy": "default-src 'self'; "
                           "script-src 'self' 'wasm-unsafe-eval'; connect-src 'self' data:"})
    with pagina(indirizzo=consigliata.indirizzo) as p:
        assert p.js("return BilurnaMisure.provenienza") == "wasm"
        assert not p.js("return document.getElementById('Avviso').getClientRects().length")
        assert p.scena()[:2] == [500, 500]
