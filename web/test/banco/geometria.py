"""Where things are on the page: the controls' rectangles, what overlaps, what is in view, and
the check that the window is laid out whole or in the narrow arrangement."""

from .immagini import colore_css, colore_esadecimale

# Where every visible control, caption and the scene are, on the page; and whether the captions
# fit their boxes: a label's text inside its own box, a button's inside its border.
GEOMETRIA = """
    const rett = (e) => { const r = e.getBoundingClientRect();
        return [e.id, r.left, r.top, r.right, r.bottom]; };
    // What the screen shows: not the words for screen readers alone, nor the panel's group,
    // which takes no room.
    const visibili = [...document.querySelectorAll('#Form1 *')]
        .filter(e => e.id && e.getClientRects().length > 0 && e.id !== 'Pannello'
                && !e.closest('.solo-lettore'));
    const form1 = document.getElementById('Form1');
    const pannello = document.getElementById('Pannello');
    const s = parseFloat(getComputedStyle(form1).getPropertyValue('--s'));
    const fuori = visibili.filter(e => {
        if (e.tagName === 'BUTTON') {
            const r = document.createRange(); r.selectNodeContents(e);
            return r.getBoundingClientRect().width > e.clientWidth;
        }
        return e.tagName !== 'INPUT' && e.tagName !== 'CANVAS' && e.scrollWidth > e.clientWidth;
    }).map(e => e.id);
    const caratteri = visibili.filter(e => e.tagName !== 'CANVAS' && e.id !== 'DatiIniziali')
        .map(e => [e.id, parseFloat(getComputedStyle(e).fontSize)]);
    return {
        s, fuori, caratteri,
        stretta: document.documentElement.classList.contains('stretta'),
        nelGruppo: [...document.querySelectorAll('#DatiIniziali > *')]
            .filter(e => e.getClientRects().length > 0).map(rett),
        pezzi: visibili.filter(e => e.parentElement === form1 || e.parentElement === pannello)
            .map(rett),
        form1: rett(form1),
        vista: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        pagina: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        scorri: [scrollX, scrollY],
    };"""

# The window's size on the page, each caption's size in device pixels, the scene's bitmap, and
# how far the page scrolls.
VISTA = """
    const f = document.getElementById('Form1').getBoundingClientRect();
    const caratteri = {};
    for (const e of document.querySelectorAll('#Form1 .etichetta, #Form1 .pulsante')) {
        if (e.getClientRects().length > 0) {
            caratteri[e.id] = parseFloat(getComputedStyle(e).fontSize) * devicePixelRatio;
        }
    }
    return {
        larghezza: f.width, caratteri, bitmap: document.getElementById('Image3').width,
        pagina: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        vista: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        scorri: [scrollX, scrollY],
        stretta: document.documentElement.classList.contains('stretta'),
    };"""

# The fit as the page left it: the window's scale, its box, the captions' size, the viewport.
ADATTAMENTO = """
    const f = document.getElementById('Form1');
    const r = f.getBoundingClientRect();
    const radice = document.documentElement;
    return {
        s: parseFloat(getComputedStyle(f).getPropertyValue('--s')),
        form1: [r.left, r.top, r.width, r.height],
        carattere: parseFloat(getComputedStyle(document.getElementById('Label1')).fontSize),
        stretta: radice.classList.contains('stretta'),
        vista: [radice.clientWidth, radice.clientHeight],
        pagina: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
    };"""

# The four overrides of WCAG 1.4.12, as a reading aid's style sheet sets them (before the
# page's own scripts: `prima`).
SPAZIATURA = """
    const foglio = new CSSStyleSheet();
    foglio.replaceSync(`* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
        word-spacing: 0.16em !important } p { margin-bottom: 2em !important }`);
    document.adoptedStyleSheets = [foglio];"""

# The texts as drawn: each caption's lines (a label's, a button's) and each field's box.
TESTI = """
    const testi = [];
    for (const e of document.querySelectorAll('#Form1 .etichetta, #Form1 .pulsante, #Form1 .campo')) {
        if (e.getClientRects().length === 0) continue;
        const b = e.getBoundingClientRect();
        let r = b;
        if (e.tagName !== 'INPUT') {
            const intervallo = document.createRange();
            intervallo.selectNodeContents(e);
            r = intervallo.getBoundingClientRect();
        }
        testi.push([e.id, r.left, r.top, r.right, r.bottom, e.tagName === 'BUTTON'
            && (r.left < b.left || r.right > b.right || r.top < b.top || r.bottom > b.bottom)]);
    }
    return testi;"""


def rettangolo(p, nome):
    """An element's rectangle on the page, as getBoundingClientRect gives it."""
    return p.js("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()",
                nome)


def sovrapposti(rettangoli):
    """The pairs of rectangles [id, left, top, right, bottom] that overlap by more than half a
    pixel."""
    coppie = []
    for i, a in enumerate(rettangoli):
        for b in rettangoli[i + 1:]:
            if a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5 and a[2] < b[4] - 0.5 and b[2] < a[4] - 0.5:
                coppie.append((a, b))
    return coppie


def in_vista(p, nome):
    """Whether as much of an element as fits lies in what the user sees."""
    return p.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
        const v = visualViewport;
        const x = Math.min(r.right, v.offsetLeft + v.width) - Math.max(r.left, v.offsetLeft);
        const y = Math.min(r.bottom, v.offsetTop + v.height) - Math.max(r.top, v.offsetTop);
        return x >= Math.min(r.width, v.width) - 1 && y >= Math.min(r.height, v.height) - 1;""",
                nome)


def controlla_disposizione(p, minimo, stretta):
    """The window whole or in the narrow arrangement, nothing overlapping, every caption inside
    its box and at least `minimo` CSS px, every control reachable by scrolling down only."""
    g = p.js(GEOMETRIA)
    assert g["stretta"] == stretta, g
    # The page around the window unlike the scene's colour: the box's walls are seen.
    pagina, sfondo = p.js("return [getComputedStyle(document.body).backgroundColor,"
                          "getComputedStyle(document.documentElement).getPropertyValue("
                          "'--clInactiveBorder')]")
    assert colore_css(pagina) != colore_esadecimale(sfondo), (pagina, sfondo)
    assert not g["fuori"], g["fuori"]
    assert not sovrapposti(g["nelGruppo"]), sovrapposti(g["nelGruppo"])
    assert not sovrapposti(g["pezzi"]), sovrapposti(g["pezzi"])
    piccoli = [c for c in g["caratteri"] if c[1] < minimo - 0.01]
    assert not piccoli, piccoli
    larghezza, altezza = g["vista"]
    assert g["pagina"][0] <= larghezza, g  # never scrolled sideways
    scena = next(r for r in g["pezzi"] if r[0] == "Image3")
    if stretta:
        # The scene whole on the screen, as large as it fits; the rest below it.
        lato = scena[3] - scena[1]
        assert scena[1] >= 0 and scena[3] <= larghezza and scena[4] <= altezza, (scena, g)
        assert lato >= min(larghezza, altezza) - 17, (lato, g)
        gruppo = next(r for r in g["pezzi"] if r[0] == "DatiIniziali")
        assert gruppo[2] >= scena[4], (gruppo, scena)
    else:
        # The whole window on the screen, as large as it fits.
        f = g["form1"]
        assert f[1] >= 0 and f[2] >= 0 and f[3] <= larghezza and f[4] <= altezza, g
        assert f[3] - f[1] >= larghezza - 17 or f[4] - f[2] >= altezza - 17, g
        assert g["pagina"] == g["vista"], g  # nothing to scroll
    # Every control can be brought into view and is the one there.
    for nome in p.js("return [...document.querySelectorAll('#Form1 input, #Form1 button')]"
                     ".map(e => e.id)"):
        assert p.js("""const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const r = e.getBoundingClientRect();
            const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            return r.top >= -1 && r.bottom <= innerHeight + 1
                && document.elementFromPoint(x, y) === e;
            """, nome), nome
    p.js("scrollTo(0, 0)")
    return g


def controlla_testi(p):
    """Every caption's text inside its button, no text over another."""
    testi = p.js(TESTI)
    assert not [t for t in testi if t[5]], [t for t in testi if t[5]]
    assert not sovrapposti(testi), sovrapposti(testi)
