"""What Orca has spoken, read from its debug log as it grows, and the waits on it."""
import re
import time
from pathlib import Path

# One utterance in Orca's log: the text in quotes, then the voice (an ACSS dictionary) it was
# spoken with. An utterance with a line break goes on over lines of its own and is not read
# here: none of the program's texts has one.
_DETTO = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\})?\s*$")


class Trascrizione:
    """What Orca has spoken so far, read from its debug log as it grows."""

    def __init__(self, registro):
        self.registro = Path(registro)
        self.detti = []  # (seconds since the session started, text)
        self._letto = 0
        self._resto = ""
        self._inizio = time.monotonic()

    def leggi(self):
        try:
            with open(self.registro, encoding="utf-8", errors="replace") as f:
                f.seek(self._letto)
                nuovo = f.read()
                self._letto = f.tell()
        except FileNotFoundError:
            return self.detti
        righe = (self._resto + nuovo).split("\n")
        self._resto = righe.pop()  # a line not yet ended
        adesso = time.monotonic() - self._inizio
        for riga in righe:
            trovato = _DETTO.match(riga)
            if trovato:
                self.detti.append((adesso, trovato.group(1)))
        return self.detti

    def segno(self):
        """Where the next utterance will stand: the start of what a step makes Orca say."""
        return len(self.leggi())

    def da(self, segno):
        return [testo for _, testo in self.leggi()[segno:]]

    def aspetta(self, frasi, segno, entro):
        """Waits until every phrase (a regular expression) has been spoken since the mark, in
        any utterance; gives back the phrases still missing when the bound ran out."""
        fine = time.monotonic() + entro
        while True:
            detti = self.da(segno)
            assenti = [f for f in frasi if not any(re.search(f, d) for d in detti)]
            if not assenti or time.monotonic() > fine:
                return assenti
            time.sleep(0.05)

    def quiete(self, silenzio, entro):
        """Waits until Orca has said nothing new for the given seconds (at most the bound):
        the end of what a step made it say, for the transcript only, never before a check."""
        fine = time.monotonic() + entro
        quanti, da_quando = len(self.leggi()), time.monotonic()
        while time.monotonic() < fine:
            time.sleep(0.05)
            if len(self.leggi()) != quanti:
                quanti, da_quando = len(self.detti), time.monotonic()
            elif time.monotonic() - da_quando >= silenzio:
                return
