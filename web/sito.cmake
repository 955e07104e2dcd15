# Assembles the web edition's folder: the page, the module, the fonts embedded in a script, the
# icons, the web manifest, the licences and the service worker.
# Run with cmake -P and the variables PAGINA, MODULO, SITO, ICONA, RSVG_CONVERT, CARATTERI,
# LICENZA_CARATTERI, LICENZA, NODE, GENERA_SW (web/sw/genera.cjs), MODULI_NODE (where npm
# installed workbox-build), FINESTRA (the window library's folder, whose design table names
# the program and the system colours) and MISURE (the page's measuring hooks, misure.js, for
# the tests' and the benchmark's folder; empty for the folder users get).

file(REMOVE_RECURSE ${SITO})
file(MAKE_DIRECTORY ${SITO})

file(GLOB pagina ${PAGINA}/*)
list(FILTER pagina EXCLUDE REGEX "\\.in$")
file(COPY ${pagina} DESTINATION ${SITO})

# The page's title and the manifest take the program's name and the system colours from the
# design table, where the desktop reads them: nothing of the design is written twice.
function(dal_progetto header nome valore)
    file(STRINGS ${FINESTRA}/${header} riga REGEX "${nome} = ")
    if(NOT riga MATCHES "${nome} = (\"([^\"]*)\"|0x([0-9A-Fa-f]+))")
        message(FATAL_ERROR "${nome} is not in ${FINESTRA}/${header}")
    endif()
    if(CMAKE_MATCH_2)
        set(${valore} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    else()
        string(TOLOWER "#${CMAKE_MATCH_3}" colore)
        set(${valore} "${colore}" PARENT_SCOPE)
    endif()
endfunction()
dal_progetto(progetto.h NomeProgramma NomeProgramma)
dal_progetto(colori_sistema.h clInactiveBorder clInactiveBorder)
dal_progetto(colori_sistema.h clBtnFace clBtnFace)
set(ScriptMisure "")
if(MISURE)
    file(COPY_FILE ${MISURE} ${SITO}/misure.js)
    set(ScriptMisure "<script src=\"misure.js\"></script>\n")
endif()
foreach(modello IN ITEMS index.html manifest.webmanifest)
    configure_file(${PAGINA}/${modello}.in ${SITO}/${modello} @ONLY)
endforeach()
file(COPY_FILE ${MODULO} ${SITO}/bilurna.js)

# A page opened from disk may fetch no font: the faces travel as base64 inside a script.
function(base64 file variabile)
    execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE testo COMMAND_ERROR_IS_FATAL ANY)
    set(${variabile} "${testo}" PARENT_SCOPE)
endfunction()
base64(${CARATTERI}/LiberationSans-Regular.ttf regolare)
base64(${CARATTERI}/LiberationSans-Bold.ttf grassetto)
file(WRITE ${SITO}/caratteri.js
     "// Liberation Sans, regular and bold (Red Hat; see LICENSE-LiberationSans.txt).\n"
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

# The service worker, last: it keeps every file of the folder, each with a revision from its
# content, so that a new build is a new version for it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULI_NODE} ${NODE} ${GENERA_SW} ${SITO}
                COMMAND_ERROR_IS_FATAL ANY)
