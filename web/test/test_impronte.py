"""The core's pinned determinism runs and the table of frames, inside the browser."""

import pytest


@pytest.mark.lungo
@pytest.mark.ogni_motore
def test_impronte_nel_browser(pagina, banco):
    """The pinned determinism runs and the table of frames, inside the browser."""
    # A run that was asked for and not made is a failure, never a pass.
    assert banco.prove is not None, \
        "no --prove page given: the runs inside the browser were not made"
    with pagina(indirizzo=banco.prove.as_uri(), pronta="return Prove.codice !== null") as p:
        controlla_prove(p)


def controlla_prove(p):
    """prove.html ran to the end and passed, both pinned runs and the table of frames among
    its tests."""
    righe = p.js("return Prove.righe")
    uscita = "\n".join(righe)
    assert p.js("return Prove.codice") == 0, uscita
    assert any("[  PASSED  ]" in r for r in righe), uscita
    riuscite = [r for r in righe if r.startswith("[       OK ] ")]
    for nome in ("Determinismo.ALongScriptedRunGivesThePinnedHash",
                 "Determinismo.LongRunsGiveTheSameFingerprintEverywhere"):
        assert any(r.startswith("[       OK ] " + nome) for r in riuscite), (nome, uscita)
    fotogrammi = [r for r in riuscite if "Fotogrammi.PixelsGiveThePinnedHash/" in r]
    assert len(fotogrammi) >= 11, uscita
