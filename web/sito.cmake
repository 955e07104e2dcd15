# Assembles the web edition's folder: the page, the module, the fonts embedded in a script, the
# icons, the web manifest, the licences and the service worker; and, beside it, the same folder
# with the page's measuring hooks, for the tests and the benchmark.
# Run with cmake -P and the variables
#   SITO               the folder users get (emptied first)
#   SITO_MISURE        the measuring folder (emptied first); empty or unset: none is made
#   MISURE             the measuring hooks, web/test/misure.js (with SITO_MISURE)
#   PAGINA             web/pagina: the page's templates, script modules and style sheet
#   MODULO             the module's loader, bilurna.js, with bilurna.wasm and the JavaScript
#                      build bilurna-js.js beside it
#   PROGETTO           the design table as JSON (web/stampa_progetto's output)
#   NODE, MODULI_NODE  node, and the node_modules npm installed from web/package-lock.json
#   ICONA, RSVG_CONVERT, OPTIPNG, CARATTERI (Liberation Sans's folder), PYFTSUBSET,
#   LICENZA_CARATTERI, LICENZA
# The node scripts it runs are those beside this file.

file(REMOVE_RECURSE ${SITO})
file(MAKE_DIRECTORY ${SITO})

file(COPY_FILE ${MODULO} ${SITO}/bilurna.js)
get_filename_component(cartella_modulo ${MODULO} DIRECTORY)
file(COPY_FILE ${cartella_modulo}/bilurna.wasm ${SITO}/bilurna.wasm)
# The same module as JavaScript, for a browser that runs no WebAssembly or cannot have the file:
# only such a page loads it.
file(COPY_FILE ${cartella_modulo}/bilurna-js.js ${SITO}/bilurna-js.js)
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

# Then web/sito.cjs: the page's script bundled and its sheet shrunk, the design table as a
# script, the measuring folder copied from this one with its hooks added; and in each folder the
# page and its manifest, written from the design table as the module exports it (the title, the
# colours and the window's markup are the table's: nothing of the design is written twice) once
# every file they load is in place, as they name each file with its revision; last the service
# worker, which keeps every file of its folder with a revision from its content (the one the
# page's address names, for the files the page loads), so that a new build is a new version.
set(misure "")
if(SITO_MISURE)
    set(misure ${SITO_MISURE} ${MISURE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULI_NODE}
                        ${NODE} ${CMAKE_CURRENT_LIST_DIR}/sito.cjs ${PROGETTO} ${PAGINA} ${SITO}
                        ${misure}
                COMMAND_ERROR_IS_FATAL ANY)
