# Assembles the web edition's folder: the page, the module, the fonts embedded in a script, the
# icons, the web manifest, the licences and the service worker.
# Run with cmake -P and the variables PAGINA, MODULO, SITO, ICONA, RSVG_CONVERT, CARATTERI,
# LICENZA_CARATTERI, LICENZA, NODE, GENERA_SW (web/sw/genera.cjs), MODULI_NODE (where npm
# installed workbox-build), PROGETTO (the design table as JSON), SCRIVI_PAGINA
# (web/scrivi_pagina.cjs), PYFTSUBSET and MISURE (the page's measuring hooks, misure.js, for
# the tests' and the benchmark's folder; empty for the folder users get).

file(REMOVE_RECURSE ${SITO})
file(MAKE_DIRECTORY ${SITO})

file(GLOB pagina ${PAGINA}/*)
list(FILTER pagina EXCLUDE REGEX "\\.in$")
file(COPY ${pagina} DESTINATION ${SITO})

file(COPY_FILE ${MODULO} ${SITO}/bilurna.js)

# A page opened from disk may fetch no font: the faces travel as base64 inside a script,
# compressed (WOFF2) and cut to the characters the window and its reports can show: Latin-1,
# the ellipsis and the control pictures of a quoted text, and every character of the design
# table.
function(faccia_ridotta nome variabile)
    set(ridotta ${SITO}/${nome}.woff2)
    execute_process(COMMAND ${PYFTSUBSET} ${CARATTERI}/LiberationSans-${nome}.ttf
                            --output-file=${ridotta} --flavor=woff2
                            --unicodes=U+0020-007E,U+00A0-00FF,U+2026,U+2400-2426,U+2715
                            --text-file=${PROGETTO}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND base64 -w0 ${ridotta} OUTPUT_VARIABLE testo COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${ridotta})
    set(${variabile} "${testo}" PARENT_SCOPE)
endfunction()
faccia_ridotta(Regular regolare)
faccia_ridotta(Bold grassetto)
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
    execute_process(COMMAND ${RSVG_CONVERT} --width=${lato} --height=${lato}
                            --output=${SITO}/icona-${lato}.png ${ICONA}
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
