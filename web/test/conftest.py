"""The page's tests on pytest (web/test/README.md): the options that say what to try and where,
the fixtures of a page in the chosen engine and of a served site, the tests' limits, the engines
each test runs in, and WebKit's test run again when its web process crashed under it."""

import pathlib

import pytest

try:
    from banco.limiti import limite
    from banco.motori import LIMITE_DEL_RIORDINO, LIMITE_DEL_TEST, manca_il_motore
    from banco.pagina import Banco
    from banco.server import Server
    SENZA_SELENIUM = None
except ImportError as errore:
    if errore.name != "selenium":
        raise
    SENZA_SELENIUM = "python3-selenium is not installed"


def pytest_addoption(parser):
    gruppo = parser.getgroup("bilurna", "the page's tests")
    gruppo.addoption("--sito", help="the folder with the page's measuring hooks "
                     "(build/web/sito-misure)")
    gruppo.addoption("--utenti", help="the folder users get (build/web/sito)")
    gruppo.addoption("--prove", help="the page of the core's runs in WebAssembly (prove.html)")
    gruppo.addoption("--motore", default="chromium", help="chromium, firefox or webkit")
    gruppo.addoption("--npm", help="the page's test tools from npm (their node_modules)")
    gruppo.addoption("--costruzione", help="the site build's command, one argument a line, "
                     "as the build writes it")
    gruppo.addoption("--schermate", metavar="CARTELLA",
                     help="only the page's screenshots at 100 %% and 200 %%, into CARTELLA")


def pytest_configure(config):
    opzioni = config.option
    if opzioni.help or opzioni.collectonly and not opzioni.sito:
        return
    # CTest's "skipped" is the status 77, before any process or browser starts.
    motivo = SENZA_SELENIUM or manca_il_motore(opzioni.motore, opzioni.npm)
    if motivo:
        pytest.exit(f"SKIP: {motivo}", returncode=77)
    if not opzioni.sito or not (pathlib.Path(opzioni.sito) / "index.html").exists():
        pytest.exit(f"no page in --sito {opzioni.sito}: build it with scripts/web.sh",
                    returncode=1)
    if opzioni.motore == "webkit":
        # Only a crash of WebKit's web process under a test runs it once more, in a fresh
        # browser (MotoreCaduto); any other failure is the test's.
        opzioni.reruns = 1
        opzioni.only_rerun = ["MotoreCaduto"]


def motori_del_test(item):
    if item.get_closest_marker("ogni_motore"):
        return {"chromium", "firefox", "webkit"}
    marca = item.get_closest_marker("motori")
    return set(marca.args) if marca else {"chromium"}


def pytest_collection_modifyitems(config, items):
    motore, schermate = config.option.motore, config.option.schermate
    scelti, tolti = [], []
    for item in items:
        if bool(item.get_closest_marker("schermate")) == bool(schermate) and \
                motore in motori_del_test(item):
            scelti.append(item)
        else:
            tolti.append(item)
    if tolti:
        config.hook.pytest_deselected(items=tolti)
    scelti.sort(key=lambda item: not item.get_closest_marker("lungo"))
    items[:] = scelti


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_call(item):
    marca = item.get_closest_marker("limite")
    with limite(marca.args[0] if marca else LIMITE_DEL_TEST):
        yield


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_teardown(item, nextitem):
    # After a process's last test its browsers all close, each in its own time.
    with limite(LIMITE_DEL_TEST if nextitem is None else LIMITE_DEL_RIORDINO):
        yield


@pytest.fixture(scope="session")
def banco(request):
    """What the run was given, and this process's browsers, closed at its end."""
    o = request.config.option
    with Banco(o.sito, utenti=o.utenti, prove=o.prove, motore=o.motore, npm=o.npm,
               costruzione=o.costruzione) as banco:
        yield banco


@pytest.fixture
def pagina(banco):
    """`pagina(**opzioni)`: the page opened afresh, a context manager (banco.pagina.Pagina's
    options; console=False for a test that expects errors there)."""
    return banco.pagina


@pytest.fixture
def motore(banco):
    return banco.motore


@pytest.fixture
def servito(banco):
    """`servito(intestazioni=None, cartella=None, **opzioni)`: a folder (the site's by default)
    on a local HTTP server (banco.server.Server's options), stopped after the test; the
    browsers forget its origin's data."""
    server = []

    def avvia(intestazioni=None, cartella=None, **opzioni):
        s = Server(cartella or banco.sito, intestazioni, **opzioni)
        banco.parco.origini_servite.append(s.origine)
        server.append(s)
        return s

    yield avvia
    for s in server:
        s.ferma()
