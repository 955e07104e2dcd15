"""What Orca should speak for each step of the scripted session, per face: the one table to edit
when a face's spoken texts change.

A step is (name, actions, spoken, missing, extra):
- actions: keys for `xdotool key` ("Tab", "shift+Tab", "space", "Return", "Down"), "scrivi:TEXT"
  to type a text, "urto" to wait until the panel shows the figures of a new impact;
- spoken: regular expressions Orca must speak after the actions, each in some utterance: the
  test fails without them (and waits for them, so they are also what the next step starts
  after);
- missing: what Orca should speak there but does not yet: listed in the transcript, never
  failing; once one is spoken the test says so, and it belongs in `spoken`;
- extra: what Orca speaks there today and should not: listed likewise; once gone, drop it.
Never put into `spoken` a phrase only because Orca says it today: what is wrong today goes into
`missing` (the right phrase) or `extra` (the wrong one)."""

# The tab order of both faces, as the design gives it: each control's accessible name.
CONTROLLI = [
    "Velocità Palla: intensità \\(px/sec\\)",
    "Velocità Palla: angolo",
    "Velocità Muro: angolo",
    "Velocità Muro: intensità \\(px/sec\\)",
    "Raggio Palla \\(px\\)",
    "Raggio Muro \\(px\\)",
    "Massa Muro",
    "Massa Palla",
    "Ferma il sistema",
    "Visualizza linee vettori posizione",
    "Visualizza linee vettori sistema \\(c\\.m\\.\\)",
    "Coefficiente elastico dell'urto \\(0<e<1\\)",
    "Vedi dati collisioni",
]
ELASTICO = CONTROLLI[11]

# The message of the report for "abc" typed into a field.
NON_NUMERO = "'abc' is not a valid floating point value"

# A panel figure as espeak-ng's Italian voice reads it right: in words, with a decimal comma
# (the point is read as a thousands separator, "2100.000" as two million one hundred thousand).
FIGURA_LEGGIBILE = r": meno \d+(,\d+)?|: \d+(,\d+)? (pixel|gradi)"


def _sessione(apertura, tab, pannello, figure, rapporto, chiusura, fine):
    """The session's steps, the same keys on every face; what is spoken comes from the face."""
    return [
        ("apertura", [], *apertura),
        *[(f"Tab a {CONTROLLI[i + 1].replace(chr(92), '')}", ["Tab"], *tab[i]) for i in range(12)],
        ("mostra il pannello", ["space"], *pannello),
        *figure,
        ("un urto", ["urto"], [], [], []),
        ("a Ferma il sistema", ["shift+Tab"] * 4, ["Ferma il sistema"], [], []),
        ("ferma", ["space"], [], ["Avvia il sistema"], []),
        ("a Massa Palla", ["shift+Tab"], ["Massa Palla"], [], []),
        ("scrive 4", ["scrivi:4"], [], [], []),
        # Its new caption shows the system stopped.
        ("a Avvia il sistema", ["Tab"], ["Avvia il sistema"], [], []),
        ("avvia", ["space"], [], ["Ferma il sistema"], []),
        ("di nuovo a Massa Palla", ["shift+Tab"], ["Massa Palla"], [], []),
        ("scrive abc", ["scrivi:abc"], [], [], []),
        ("di nuovo a Ferma il sistema", ["Tab"], ["Ferma il sistema"], [], []),
        ("ferma di nuovo", ["space"], [], ["Avvia il sistema"], []),
        ("avvia con abc", ["space"], *rapporto),
        ("chiude il rapporto", ["Return"], *chiusura),
        # The panel's button, by the caption it has while the panel shows.
        ("a Chiudi dati collisioni", ["Tab"] * 4, ["Chiudi dati collisioni push button"], [], []),
        *fine,
    ]


# The panel's last figure in browse mode (the line above the announcements that end the page),
# in words, not by the panel's abbreviations; then its top, the scene, by its name and role
# and nothing of what it shows.
LEGGE_LE_FIGURE = ("legge le figure", ["ctrl+End", "Up"],
                   ["^Energia cinetica totale: ", FIGURA_LEGGIBILE], [], ["Ek = ", "Ang Qtot = "])
LEGGE_LA_SCENA = ("legge la scena", ["ctrl+Home"], ["Scena"], [], ["^Scena,? image\\.?$"])
# In Chromium browse mode reads on from the focused button into the panel: its group and its
# heading.
FINE_CHROMIUM = [
    ("legge le figure", ["Down"], ["Dati delle collisioni panel", "Dati delle collisioni heading"],
     [], ["Int Qtot = ", "Op\\. Massa1 = ", "Int n = "]),
    LEGGE_LA_SCENA,
]

def _tab_pagina():
    return [([nome], [], []) for nome in CONTROLLI[1:]]


# The Qt window over AT-SPI: each field by its accessible name, its role "text"; on arrival
# Orca reads the selected value one character short ("30 selected." for 300).
def _campo_desktop(nome, valore):
    return ([f"^{nome} text"], [f"^{valore} selected"], [])


def _pulsante_desktop(nome):
    return ([f"{nome} push button"], [], [])


DESKTOP = _sessione(
    apertura=(["Bilurna frame", "^Valori iniziali panel", f"^{CONTROLLI[0]} text"],
              ["^300 selected"], []),
    tab=[
        *[_campo_desktop(nome, valore)
          for nome, valore in zip(CONTROLLI[1:8], ["30", "210", "300", "30", "60", "10", "3"])],
        *[_pulsante_desktop(nome) for nome in CONTROLLI[8:11]],
        _campo_desktop(ELASTICO, "1"),
        _pulsante_desktop(CONTROLLI[12]),
    ],
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[],
    rapporto=(["Bilurna", NON_NUMERO, "OK push button"], [], []),
    # The focus goes back to the button, and the window announces it again once it is active.
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], ["Bilurna frame"]),
    fine=[],
)

# The page in Chromium (headful, its accessibility forced on).
CHROMIUM = _sessione(
    apertura=(["Velocità Palla: intensità \\(px/sec\\) entry 300"], [], []),
    tab=_tab_pagina(),
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[],
    rapporto=(["Bilurna", NON_NUMERO, "OK push button"], [], []),
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], []),
    fine=FINE_CHROMIUM,
)

# The page in Firefox ESR (headful). Its report speaks only its button.
FIREFOX = _sessione(
    apertura=(["Velocità Palla: intensità \\(px/sec\\) entry 300"], [], []),
    tab=_tab_pagina(),
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[],
    rapporto=(["OK push button", NON_NUMERO], ["Bilurna"], []),
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], []),
    fine=[LEGGE_LE_FIGURE, LEGGE_LA_SCENA],
)

FACCE = {"desktop": DESKTOP, "chromium": CHROMIUM, "firefox": FIREFOX}

# Per face, the panel figure an impact changes (the second disc's speed after it), as AT-SPI
# names it: on the page its text, on the window its name in words (before the first impact
# "…: nessun urto finora").
FIGURA_URTO = {
    "desktop": "^Velocità del Muro dopo l'urto \\(n\\), intensità: ",
    "chromium": "^Velocità del Muro dopo l'urto \\(n\\), intensità: ",
    "firefox": "^Velocità del Muro dopo l'urto \\(n\\), intensità: ",
}
