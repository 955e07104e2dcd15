"""The page where WebAssembly is switched off or its file cannot be had: the module built to
JavaScript, or the WebAssembly's copy in a script, runs the same frames; and the clocks of the
two bodies keep one time base under load."""

import pytest

from test_impronte import controlla_prove
from test_servito import attendi_lavoratore

# WebAssembly switched off, as a browser without a JIT or a locked-down one has it.
SENZA_WEBASSEMBLY = "delete globalThis.WebAssembly;"

# The browser's intervals run only when the test says, each once a round, in the order they
# were made (as intervals of one period do): the same ticks in every run, whatever the load.
INTERVALLI_A_COMANDO = """
(() => {
    const intervalli = new Map();
    let prossimo = 1;
    globalThis.setInterval = (funzione) => {
        intervalli.set(prossimo, funzione);
        return prossimo++;
    };
    globalThis.clearInterval = (intervallo) => {
        intervalli.delete(intervallo);
    };
    globalThis.BilurnaGiri = (giri) => {
        for (let giro = 0; giro < giri; ++giro) {
            for (const [intervallo, funzione] of [...intervalli]) {
                if (intervalli.has(intervallo)) {
                    funzione();
                }
            }
        }
    };
})();
"""

MODULO_PRONTO = "return globalThis.BilurnaModulo !== undefined"

# The files the page may load for its module, beside bilurna.js.
FILE_DEL_MODULO = ("bilurna.wasm", "bilurna-wasm.js", "bilurna-js.js")


def fotogrammi_a_comando(p):
    """The scene's fingerprint and the panel's texts after 40, 200 and 400 rounds of the
    page's clocks, the panel shown: the collisions' figures and the frames they drew."""
    p.el("Button4").click()
    visti = []
    for giri in (40, 160, 200):
        p.js("BilurnaGiri(arguments[0])", giri)
        visti.append((p.scena(), p.js(
            "return [...document.querySelectorAll('#Form1 [id^=Label]')]"
            ".map((e) => e.textContent)")))
    return visti


def file_caricati(p):
    """Which of the module's files the page asked for: its scripts, and what it fetched (a
    page opened from disk lists no fetch)."""
    return sorted({f for f in FILE_DEL_MODULO for voce in p.js(
        "return [...document.scripts].map((s) => s.src).concat("
        "performance.getEntriesByType('resource').map((r) => r.name))")
        if voce.split("?")[0].endswith("/" + f)})


@pytest.fixture(scope="module")
def riferimento(banco):
    """The frames with WebAssembly, from disk."""
    with banco.pagina(prima=INTERVALLI_A_COMANDO, pronta=MODULO_PRONTO) as p:
        assert p.js("return BilurnaMisure.provenienza") == "wasm-base64"
        return fotogrammi_a_comando(p)


# (case, served, what runs before the page, the server's options, where the module comes
# from, the files loaded).
CASI = [
    ("da disco senza WebAssembly", False, SENZA_WEBASSEMBLY, {}, "js", ["bilurna-js.js"]),
    ("servita senza WebAssembly", True, SENZA_WEBASSEMBLY, {}, "js", ["bilurna-js.js"]),
    ("wasm vietato (403)", True, "", {"vietati": ["bilurna.wasm"]}, "wasm-base64",
     ["bilurna-wasm.js", "bilurna.wasm"]),
    ("wasm e copia vietati (403)", True, "",
     {"vietati": ["bilurna.wasm", "bilurna-wasm.js"]}, "js",
     ["bilurna-js.js", "bilurna-wasm.js", "bilurna.wasm"]),
    ("wasm con il tipo sbagliato", True, "", {"tipi": {".wasm": "text/plain"}}, "wasm",
     ["bilurna.wasm"]),
    ("Content-Security-Policy senza wasm-unsafe-eval", True, "",
     {"intestazioni": {"Content-Security-Policy": "default-src 'self'"}}, "js",
     ["bilurna-js.js", "bilurna.wasm"]),
]


@pytest.mark.motori("chromium", "firefox")
@pytest.mark.parametrize("caso, servita, prima, server, provenienza, caricati", CASI,
                         ids=[c[0] for c in CASI])
def test_il_modulo_dove_webassembly_manca(pagina, servito, riferimento, caso, servita, prima,
                                         server, provenienza, caricati):
    """The page starts, with no line shown, from the module it can have, loads the slower
    forms only when it needs them, and gives the frames and figures it gives with
    WebAssembly."""
    indirizzo = servito(**server).indirizzo if servita else None
    # The refused file and the policy's refusal are the browser's console errors there.
    with pagina(indirizzo=indirizzo, prima=prima + INTERVALLI_A_COMANDO,
                pronta=MODULO_PRONTO, console=not server) as p:
        assert p.js("return BilurnaMisure.provenienza") == provenienza, caso
        assert not p.js("return document.getElementById('Avviso').getClientRects().length")
        assert file_caricati(p) == caricati, caso
        assert fotogrammi_a_comando(p) == riferimento, caso


@pytest.mark.motori("chromium", "firefox")
def test_senza_webassembly_fuori_linea(pagina, servito):
    """Served to a browser without WebAssembly: an opening under the service worker keeps the
    module as JavaScript, and with the server gone the page starts from it."""
    server = servito()
    with pagina(indirizzo=server.indirizzo, prima=SENZA_WEBASSEMBLY) as p:
        attendi_lavoratore(p)
        p.ricarica()  # through the worker, which keeps what the page loads
        p.attendi(lambda d: p.js("return caches.keys().then(async (nomi) => { for (const n of "
                                 "nomi) { for (const r of await (await caches.open(n)).keys()) "
                                 "{ if (r.url.includes('/bilurna-js.js')) return true; } } "
                                 "return false; })"), 30)
        server.ferma()
        p.ricarica()
        assert p.js("return BilurnaMisure.provenienza") == "js"
        prima = p.scena()
        p.attendi(lambda d: p.scena() != prima)  # it moves


@pytest.mark.lungo
@pytest.mark.motori("chromium")
def test_impronte_in_javascript(pagina, banco):
    """The pinned runs and the table of frames, built to JavaScript, in a browser without
    WebAssembly."""
    assert banco.prove is not None, \
        "no --prove page given: the runs inside the browser were not made"
    with pagina(indirizzo=banco.prove.as_uri() + "?js", prima=SENZA_WEBASSEMBLY,
                pronta="return Prove.codice !== null") as p:
        # The JavaScript build brings its own stand-in for the browser's WebAssembly object.
        assert not p.js("return typeof WebAssembly === 'object' && "
                        "/native code/.test(String(WebAssembly.instantiate))")
        controlla_prove(p)


@pytest.mark.motori("chromium")
@pytest.mark.parametrize("prima", ["", SENZA_WEBASSEMBLY], ids=["webassembly", "javascript"])
def test_un_tempo_solo_sotto_carico(pagina, prima):
    """At 20 times slower, the two bodies' clocks drop the same ticks: after every run of the
    browser's timers both have ticked as often."""
    with pagina(prima=prima) as p:
        p.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 20})
        scatti = lambda: p.js("return BilurnaMisure.scatti")  # noqa: E731
        p.attendi(lambda d: min(scatti().values(), default=0) >= 150, 120)
        visti = scatti()
        assert len(visti) == 2 and len(set(visti.values())) == 1, visti
