"""What the screen shows: a screenshot's PNG decoded, a pixel of it, a rectangle of the page as
Chromium captures it, colours as CSS and the project's table write them, and the contrast
between two colours."""

import base64
import re
import struct
import zlib


def png(dati, fino=None):
    """A screenshot's PNG (8 bits, RGB or RGBA, as Chromium writes it) as rows of (r, g, b);
    with `fino`, only its first `fino` rows."""
    pos, idat = 8, b""
    while pos < len(dati):
        n, tipo = struct.unpack(">I4s", dati[pos:pos + 8])
        corpo = dati[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tipo == b"IHDR":
            larghezza, altezza, bit, colore = struct.unpack(">IIBB", corpo[:10])
            assert bit == 8 and colore in (2, 6), (bit, colore)
        elif tipo == b"IDAT":
            idat += corpo
    passo = 3 if colore == 2 else 4
    grezzo = zlib.decompress(idat)
    riga = larghezza * passo
    prima = bytearray(riga)
    righe = []
    for y in range(altezza if fino is None else min(fino, altezza)):
        filtro = grezzo[y * (riga + 1)]
        r = bytearray(grezzo[y * (riga + 1) + 1:(y + 1) * (riga + 1)])
        for k in range(riga):
            a = r[k - passo] if k >= passo else 0
            b = prima[k]
            c = prima[k - passo] if k >= passo else 0
            if filtro == 1:
                r[k] = (r[k] + a) & 255
            elif filtro == 2:
                r[k] = (r[k] + b) & 255
            elif filtro == 3:
                r[k] = (r[k] + (a + b) // 2) & 255
            elif filtro == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                r[k] = (r[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        righe.append([tuple(r[j:j + 3]) for j in range(0, riga, passo)])
        prima = r
    return righe


def pixel_di(dati, x, y):
    """The RGB of the CSS pixel (x, y) of a screenshot (at a device-pixel ratio of 1)."""
    x, y = int(x), int(y)
    return png(dati, fino=y + 1)[y][x]


def schermo(p, x, y, larghezza, altezza):
    """What the screen shows in a rectangle of the page (CSS px, the page scrolled to its top),
    in device pixels, and how many device pixels a CSS pixel is (Chromium's DevTools)."""
    d = p.driver.execute_cdp_cmd("Page.captureScreenshot", {"clip": {
        "x": x, "y": y, "width": larghezza, "height": altezza, "scale": 1}})
    righe = png(base64.b64decode(d["data"]))
    return righe, len(righe[0]) / larghezza


def colore_esadecimale(testo):
    """(r, g, b) of a colour written #rrggbb, as the design table and the page's sheet have it."""
    testo = testo.strip()
    assert re.fullmatch(r"#[0-9a-fA-F]{6}", testo), testo
    return tuple(int(testo[i:i + 2], 16) for i in (1, 3, 5))


def colore_css(testo):
    """(r, g, b) of a computed colour, rgb(...) or rgba(...)."""
    return tuple(int(float(v)) for v in re.findall(r"[\d.]+", testo)[:3])


def luminanza(rgb):
    def canale(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (canale(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrasto(a, b):
    la, lb = sorted((luminanza(a), luminanza(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
