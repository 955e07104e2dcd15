# Assembles the web edition's folder: the page, the module, the fonts embedded in a script, the
# icons, the web manifest, the licences and the service worker.
# Run with cmake -P and the variables PAGINA, MODULO, SITO, ICONA, RSVG_CONVERT, OPTIPNG,
# CARATTERI, LICENZA_CARATTERI, LICENZA, NODE, GENERA_SW (web/sw/genera.cjs), MODULI_NODE (where
# npm installed workbox-build and rollup), PROGETTO (the design table as JSON), SCRIVI_PAGINA
# (web/scrivi_pagina.cjs), RIDUCI (web/riduci.cjs), PYFTSUBSET and MISURE (the page's measuring
# hooks, misure.js, for the tests' and the benchmark's folder; empty for the folder users get).

file(REMOVE_RECURSE ${SITO})
file(MAKE_DIRECTORY ${SITO})

file(GLOB pagina ${PAGINA}/*)
list(FILTER pagina EXCLUDE REGEX "\\.in$")
file(COPY ${pagina} DESTINATION ${SITO})
# The page's scripts and sheet as they are sent: shrunk (the window's places, appended to the
# sheet later, are written compact).
set(scritti "")
foreach(file IN LISTS pagina)
    if(file MATCHES "\\.(js|css)$")
        get_filename_component(nome ${file} NAME)
        list(APPEND scritti ${SITO}/${nome})
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULI_NODE} ${NODE} ${RIDUCI} ${scritti}
                COMMAND_ERROR_IS_FATAL ANY)

file(COPY_FILE ${MODULO} ${SITO}/bilurna.js)
get_filename_component(cartella_modulo ${MODULO} DIRECTORY)
file(COPY_FILE ${cartella_modulo}/bilurna.wasm ${SITO}/bilurna.wasm)
# A page opened from disk may fetch no .wasm: there the page loads the same WebAssembly as base64
# in a script. A served page never loads it, and the service worker does not keep it.
execute_process(COMMAND base64 -w0 ${SITO}/bilurna.wasm OUTPUT_VARIABLE wasm
                COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${SITO}/bilurna-wasm.js
     "// bilurna.wasm as base64, for the page opened from disk.\n"
     "globalThis.BilurnaWasm = '${wasm}';\n")

# A page opened from disk may fetch no font: the faces travel as base64 inside a script,
# compressed (WOFF2) and cut to the characters the window and its reports can show: the regular
# face to Latin-1, the ellipsis and the control pictures of a quoted text, and every character
# of the design table; the bold one to the group box's title, the only bold text. Their
# hinting instructions stay: WebKitGTK hints with them, and without them it measures the
# captions wider, so that they would no longer fit their boxes at the window's size.
file(READ ${PROGETTO} progetto_json)
string(JSON titolo GET "${progetto_json}" titolo)
string(JSON controlli LENGTH "${progetto_json}" controlli)
math(EXPR ultimo "${controlli} - 1")
foreach(i RANGE ${ultimo})
    string(JSON nome GET "${progetto_json}" controlli ${i} nome)
    if(nome STREQUAL titolo)
        string(JSON testo_titolo GET "${progetto_json}" controlli ${i} testo)
    endif()
endforeach()
function(faccia_ridotta nome variabile)
    set(ridotta ${SITO}/${nome}.woff2)
    execute_process(COMMAND ${PYFTSUBSET} ${CARATTERI}/LiberationSans-${nome}.ttf
                            --output-file=${ridotta} --flavor=woff2 ${ARGN}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND base64 -w0 ${ridotta} OUTPUT_VARIABLE testo COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${ridotta})
    set(${variabile} "${testo}" PARENT_SCOPE)
endfunction()
faccia_ridotta(Regular regolare --unicodes=U+0020-007E,U+00A0-00FF,U+2026,U+2400-2426,U+2715
               --text-file=${PROGETTO})
faccia_ridotta(Bold grassetto "--text=${testo_titolo}")
file(WRITE ${SITO}/caratteri.js
     "// Liberation Sans, regular and bold (Red Hat; see LICENSE-LiberationSans.txt), WOFF2.\n"
     "globalThis.BilurnaCaratteri = {\n"
     "    regolare: '${regolare}',\n"
     "    grassetto: '${grassetto}',\n"
     "};\n")
file(COPY_FILE ${LICENZA_CARATTERI} ${SITO}/LICENSE-LiberationSans.txt)
file(COPY_FILE ${LICENZA} ${SITO}/LICENSE.txt)

file(COPY_FILE ${ICONA} ${SITO}/icona.svg)
foreach(lato IN ITEMS 32 192 512)
    # rsvg-convert writes the PNGs unoptimised; optipng recompresses them without loss, as a
    # first visit fetches all three (docs/performance.md).
    execute_process(COMMAND ${RSVG_CONVERT} --width=${lato} --height=${lato}
                            --output=${SITO}/icona-${lato}.png ${ICONA}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${OPTIPNG} -quiet -o2 ${SITO}/icona-${lato}.png
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The page and its manifest, written from the design table as the module exports it (the
# title, the colours and the window's markup are the table's: nothing of the design is written
# twice), once every file they load is in place, as they name each file with its revision.
set(script_misure "")
if(MISURE)
    file(COPY_FILE ${MISURE} ${SITO}/misure.js)
    set(script_misure misure.js)
endif()
execute_process(COMMAND ${NODE} ${SCRIVI_PAGINA} ${PROGETTO} ${PAGINA} ${SITO} ${script_misure}
                COMMAND_ERROR_IS_FATAL ANY)

# The service worker, last: it keeps every file of the folder, each with a revision from its
# content (in its address, for the files the page loads), so that a new build is a new version
# for it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULI_NODE} ${NODE} ${GENERA_SW} ${SITO}
                COMMAND_ERROR_IS_FATAL ANY)
