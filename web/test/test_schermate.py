"""Not a test: the page's screenshots for docs/web.md (web-100.png, web-200.png), taken only
with --schermate CARTELLA."""

import pathlib

import pytest


@pytest.mark.schermate
@pytest.mark.parametrize("densita", [1, 2])
def test_schermate(pagina, request, densita):
    """The window at 100 % and 200 %, both overlays and the panel shown, then stopped."""
    cartella = pathlib.Path(request.config.option.schermate).resolve()
    with pagina(densita=densita) as p:
        p.attendi_fotogrammi(30)
        for pulsante in ("Button2", "Button3", "Button4", "Button1"):
            p.el(pulsante).click()
        p.attendi(lambda d: p.periodi() == [0, 0, 500])
        p.attendi_fotogrammi(1)
        p.js("document.activeElement.blur()")
        file = cartella / f"web-{densita * 100}.png"
        p.el("Form1").screenshot(str(file))
        print(file)
