"""The harness of the page's tests and benchmarks: the engines (motori), the page as a test
drives it (pagina), a local server and the site built again (server), screenshots and colours
(immagini), the layout's geometry (geometria), Lighthouse on a Chromium of ours (lighthouse) and
the tests' time limits (limiti)."""
