# Assembles the web edition's folder: the page, the module, the fonts embedded in a script, the
# icons, the web manifest, the service worker's list of files, and the licences.
# Run with cmake -P and the variables PAGINA, MODULO, SITO, ICONA, RSVG_CONVERT, CARATTERI,
# LICENZA_CARATTERI and LICENZA.

file(REMOVE_RECURSE ${SITO})
file(MAKE_DIRECTORY ${SITO})

file(GLOB pagina ${PAGINA}/*)
list(FILTER pagina EXCLUDE REGEX "\\.in$")
file(COPY ${pagina} DESTINATION ${SITO})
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

# The service worker keeps every file of this build; a new build is a new cache.
file(GLOB file_sito RELATIVE ${SITO} ${SITO}/*)
list(REMOVE_ITEM file_sito sw.js)
list(SORT file_sito)
set(impronta "")
set(elenco "    './',\n")
foreach(nome IN LISTS file_sito)
    file(SHA256 ${SITO}/${nome} h)
    string(APPEND impronta ${h})
    string(APPEND elenco "    './${nome}',\n")
endforeach()
string(SHA256 versione "${impronta}")
string(SUBSTRING ${versione} 0 16 versione)
configure_file(${PAGINA}/sw.js.in ${SITO}/sw.js @ONLY)
