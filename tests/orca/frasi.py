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

# A panel figure as espeak-ng's Italian voice reads it right, with a decimal comma: the point is
# read as a thousands separator ("2100.000" as two million one hundred thousand).
FIGURA_LEGGIBILE = r"Int Qtot = *\d+,\d{3}\b"


def _sessione(apertura, tab, pannello, figure, rapporto, chiusura):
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
    ]


def _tab_pagina():
    return [([nome], [], []) for nome in CONTROLLI[1:]]


# The Qt window over AT-SPI. Orca reads a field by the caption its labelled-by relation points
# to, not by its accessible name: both angles are "Angolo", both speeds "Intensità (px/sec)";
# on arrival it reads the selected value one character short ("30 selected." for 300).
DESKTOP = _sessione(
    apertura=(["Bilurna frame", "(?i)intensità \\(px/sec\\)"], [CONTROLLI[0], r"^300 selected"],
              []),
    tab=[
        (["(?i)angolo"], [CONTROLLI[1], r"^30 selected"], []),
        (["(?i)angolo"], [CONTROLLI[2], r"^210 selected"], []),
        (["(?i)intensità \\(px/sec\\)"], [CONTROLLI[3], r"^300 selected"], []),
        (["Raggio Palla \\(px\\)"], [], []),
        (["Raggio Muro \\(px\\)"], [], []),
        (["Massa Muro"], [], []),
        (["Massa Palla"], [], []),
        (["Ferma il sistema push button"], [], []),
        (["Visualizza linee vettori posizione push button"], [], []),
        (["Visualizza linee vettori sistema \\(c\\.m\\.\\) push button"], [], []),
        (["Coefficiente elastico dell'urto"], [ELASTICO], []),
        (["Vedi dati collisioni push button"], [], []),
    ],
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[],
    rapporto=(["Bilurna", NON_NUMERO, "OK push button"], [], []),
    # The focus goes back to the button, but Orca first announces the whole window again.
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], ["Bilurna frame"]),
)

# The page in Chromium (headful, its accessibility forced on). The figures are read with Down
# in Orca's browse mode, where a button leaves it.
CHROMIUM = _sessione(
    apertura=(["Velocità Palla: intensità \\(px/sec\\) entry 300"], [], []),
    tab=_tab_pagina(),
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[
        ("legge le figure", ["Down"], ["Int Qtot = ", "Op\\. Massa1 = ", "Int n = "],
         [FIGURA_LEGGIBILE], []),
        # Tab starts from where browse mode has read to: the button, with its new caption.
        ("torna al pulsante", ["shift+Tab"], ["Chiudi dati collisioni push button"], [], []),
    ],
    rapporto=(["Bilurna", NON_NUMERO, "OK push button"], [], []),
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], []),
)

# The page in Firefox ESR (headful). Its report speaks only its button.
FIREFOX = _sessione(
    apertura=(["Velocità Palla: intensità \\(px/sec\\) entry 300"], [], []),
    tab=_tab_pagina(),
    pannello=([], ["Chiudi dati collisioni"], []),
    figure=[],
    rapporto=(["OK push button"], ["Bilurna", NON_NUMERO], []),
    chiusura=(["(Ferma|Avvia) il sistema push button"], [], []),
)

FACCE = {"desktop": DESKTOP, "chromium": CHROMIUM, "firefox": FIREFOX}
