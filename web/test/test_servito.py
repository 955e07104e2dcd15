"""The page served over HTTP: installable, each file fetched once, the module after the first
paint, started again offline from its service worker with every file kept, updated to a new
build, and two copies on one server."""

import collections
import hashlib
import re
import shutil

import pytest

from banco.server import copia_del_sito, costruisci_sito, sorgenti_della_pagina


def attendi_lavoratore(p):
    """Until this page's service worker has stored its files, taken over and has no successor
    on the way."""
    p.driver.set_script_timeout(30)
    p.driver.execute_async_script("""
        const fatto = arguments[0];
        navigator.serviceWorker.ready.then(async (r) => {
            while (r.installing || r.waiting || !navigator.serviceWorker.controller) {
                await new Promise((pronto) => setTimeout(pronto, 50));
            }
            fatto();
        });""")


def cache_di_un_altra_app(p):
    """Another app of the same origin keeps its offline data: made here, read back later."""
    p.driver.execute_async_script("""
        caches.open('altra-app').then((c) => c.put('/altra-app/dati.json',
            new Response('{"voti": [8, 9]}'))).then(() => arguments[0]());""")


def dati_dell_altra_app(p):
    return p.driver.execute_async_script("""
        caches.open('altra-app').then((c) => c.match('/altra-app/dati.json'))
            .then((r) => r ? r.text() : null).then(arguments[0]);""")


@pytest.mark.ogni_motore
def test_servito_via_http(pagina, servito):
    """Served: installable (manifest, service worker), and it starts again with the server gone."""
    server = servito()
    with pagina(indirizzo=server.indirizzo) as p:
        assert p.js("return document.querySelector('link[rel=manifest]') !== null")
        p.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0]())")
        server.ferma()
        p.ricarica()
        assert p.js("return navigator.serviceWorker.controller !== null")
        assert p.driver.title == "Bilurna"


def test_ogni_file_una_volta(pagina, servito):
    """A first visit over HTTP, the service worker's precache included, takes each file's body
    from the server once (index.html's second request, the worker's, is answered "not
    modified"), and never the module's base64 copy, which only a page opened from disk loads."""
    server = servito()
    with pagina(indirizzo=server.indirizzo) as p:
        attendi_lavoratore(p)
    corpi = collections.Counter(percorso.split("?")[0] for percorso, codice
                                in server.richieste if codice == 200)
    assert {"/bilurna.wasm", "/pagina.js", "/caratteri.js", "/progetto.js", "/sw.js"} <= \
        set(corpi), corpi
    assert not {f: n for f, n in corpi.items() if n > 1}, corpi
    assert ("/index.html", 304) in server.richieste, server.richieste
    assert "/bilurna-wasm.js" not in corpi and "/bilurna-js.js" not in corpi, corpi


def test_modulo_dopo_la_prima_pittura(pagina, servito):
    """Served, the module's WebAssembly is fetched only once the window has been painted, so
    that on a slow network its bytes do not hold the window back."""
    server = servito()
    with pagina(indirizzo=server.indirizzo) as p:
        pittura, richiesta = p.js("""
            const pittura = performance.getEntriesByName('first-contentful-paint')[0];
            const wasm = performance.getEntriesByType('resource')
                .find((voce) => voce.name.includes('/bilurna.wasm'));
            return [pittura && pittura.startTime, wasm && wasm.fetchStart];""")
        assert pittura is not None and richiesta is not None, (pittura, richiesta)
        assert richiesta >= pittura, (pittura, richiesta)


def indirizzi_nei_file(cartella):
    """The addresses the page and its manifest name their files by: FILE?v=REVISION."""
    testo = (cartella / "index.html").read_text() + (cartella / "manifest.webmanifest").read_text()
    return dict(re.findall(r'"([^"?/]+)\?v=([0-9a-f]+)"', testo))


@pytest.mark.ogni_motore
def test_il_lavoratore_tiene_ogni_file(pagina, banco, servito, tmp_path):
    """With the server gone, every file of the folder is answered from the worker's cache, at
    the address the page names it by, with the bytes on the server; only the worker itself and
    the module's other forms (its base64 copy, the JavaScript build), which a served page with
    WebAssembly never loads, are not kept, and the worker's cache holds nothing else."""
    copia = copia_del_sito(banco.sito, tmp_path, "bilurna")
    server = servito(cartella=tmp_path)
    # The files the worker does not keep are refused in the console, as asked for.
    with pagina(indirizzo=f"{server.origine}/bilurna/index.html", console=False) as p:
        attendi_lavoratore(p)
        assert not p.errori_console()
        server.ferma()
        revisioni = indirizzi_nei_file(copia)
        file = sorted(f.name for f in copia.iterdir())
        indirizzi = [f"{f}?v={revisioni[f]}" if f in revisioni else f for f in file]
        risposte, nomi, voci = p.driver.execute_async_script("""
            const [indirizzi, fatto] = arguments;
            const esadecimale = (b) => [...new Uint8Array(b)]
                .map((x) => x.toString(16).padStart(2, '0')).join('');
            Promise.all(indirizzi.map((indirizzo) =>
                fetch(indirizzo, { cache: 'no-store' })
                    .then(async (r) => [r.status, esadecimale(
                        await crypto.subtle.digest('SHA-256', await r.arrayBuffer()))])
                    .catch(() => null)))
                .then(async (risposte) => {
                    // Kept: the entries of each of the app's caches that holds any (the
                    // runtime cache of the module's other forms is opened empty by a miss).
                    const nomi = [];
                    let voci = -1;
                    const app = (await caches.keys()).filter((n) => n.startsWith('bilurna'));
                    for (const n of app) {
                        const tenute = (await (await caches.open(n)).keys()).length;
                        if (tenute > 0) {
                            nomi.push(n);
                            voci = tenute;
                        }
                    }
                    fatto([risposte, nomi, voci]);
                });""", indirizzi)
        non_tenuti = {"sw.js", "bilurna-wasm.js", "bilurna-js.js"}
        for nome, indirizzo, risposta in zip(file, indirizzi, risposte):
            if nome in non_tenuti:
                assert risposta is None, (indirizzo, risposta)
            else:
                atteso = hashlib.sha256((copia / nome).read_bytes()).hexdigest()
                assert risposta == [200, atteso], (indirizzo, risposta)
        assert len(nomi) == 1, nomi
        assert voci == len(file) - len(non_tenuti), (voci, file)
        errori = [str(e.get("message") if isinstance(e, dict) else e)
                  for e in p.errori_console()]
        assert all(re.search(r"/(sw|bilurna-wasm|bilurna-js)\.js", e) for e in errori), errori

@pytest.fixture
def versione_b(banco, tmp_path):
    """The site built again by the build's own command from the page's sources with pagina.js
    changed: version B, which says so in globalThis.BilurnaVersione."""
    assert banco.costruzione is not None, \
        "no --costruzione given: the site could not be built again"
    sorgenti = tmp_path / "pagina"
    shutil.copytree(sorgenti_della_pagina(banco.costruzione), sorgenti)
    with open(sorgenti / "pagina.js", "a") as pagina_js:
        pagina_js.write("\nglobalThis.BilurnaVersione = 'B';\n")
    return costruisci_sito(banco.costruzione, sorgenti, tmp_path / "sito-b")


@pytest.mark.lungo
@pytest.mark.limite(420)
def test_aggiornamento_senza_cache_control(pagina, banco, servito, versione_b, tmp_path):
    """A new version on a server that sends no Cache-Control: once the worker has updated, the
    next opening runs it. Version A was put there a month ago, so the browser's own cache holds
    its files as fresh for days. Another app's cache on the origin is left alone."""
    radice = tmp_path / "server"
    copia = copia_del_sito(banco.sito, radice, "bilurna", giorni=30)
    server = servito(cartella=radice)
    with pagina(indirizzo=f"{server.origine}/bilurna/index.html") as p:
        attendi_lavoratore(p)
        cache_di_un_altra_app(p)
        p.ricarica()  # A again, from the worker
        assert p.js("return globalThis.BilurnaVersione") is None
        shutil.copytree(versione_b, copia, dirs_exist_ok=True)  # B put over it
        # An opening while the worker updates still runs A; it asks for the update.
        p.ricarica()
        p.driver.execute_async_script(
            "navigator.serviceWorker.getRegistration()"
            ".then((r) => r.update()).then(() => arguments[0]())")
        attendi_lavoratore(p)
        p.ricarica()
        assert p.js("return globalThis.BilurnaVersione") == "B"
        # Offline too, the new version is what starts.
        server.ferma()
        p.ricarica()
        assert p.js("return globalThis.BilurnaVersione") == "B"
        assert dati_dell_altra_app(p) == '{"voti": [8, 9]}'


@pytest.mark.lungo
@pytest.mark.limite(420)
def test_due_copie_sullo_stesso_server(pagina, banco, servito, tmp_path):
    """Two copies on one server, one in a folder of the other, and another app: each keeps its
    own; with the server gone both start, with a query string too."""
    copia_del_sito(banco.sito, tmp_path, "bilurna")
    copia_del_sito(banco.sito, tmp_path, "bilurna/prova")
    server = servito(cartella=tmp_path)
    uno = f"{server.origine}/bilurna/"
    due = f"{server.origine}/bilurna/prova/"
    with pagina(indirizzo=due + "index.html") as p:
        cache_di_un_altra_app(p)
        attendi_lavoratore(p)
        p.apri(uno + "index.html")
        attendi_lavoratore(p)
        server.ferma()
        for indirizzo in (uno + "index.html", due + "index.html",
                          uno + "index.html?classe=3B", due + "?classe=3B"):
            p.apri(indirizzo)
            assert p.js("return navigator.serviceWorker.controller.scriptURL") == \
                indirizzo.split("?")[0].removesuffix("index.html") + "sw.js", indirizzo
            assert p.driver.title == "Bilurna"
        assert dati_dell_altra_app(p) == '{"voti": [8, 9]}'
