# The check of the floors on small trees of its own, one case each:
#   cmake -DCARTELLA=<scratch folder> -P casi.cmake
# Each case writes a tree of six folders on five floors and the files it adds, runs the check
# (controlla.cmake) on it as the build does, and wants it to pass, or to fail with a message
# matching the case's. The run fails with every case it misjudged.

cmake_minimum_required(VERSION 3.25)
if(NOT CARTELLA)
    message(FATAL_ERROR "casi.cmake: CARTELLA (a scratch folder) is not given")
endif()
set(controllo ${CMAKE_CURRENT_LIST_DIR}/controlla.cmake)

# fondo and lato on the ground floor, mezzo on fondo, cima on mezzo, the face on cima and lato;
# the tests and a program around the code on the face.
set(tabella [[
piano(fondo 1 PUBBLICI f.h sotto/pubblico.h)
piano(lato 1 PUBBLICI l.h)
piano(mezzo 2 SU fondo PUBBLICI m.h)
piano(cima 3 SU mezzo PUBBLICI c.h)
piano(faccia 4 SU cima lato PUBBLICI x.h)
piano(prove 5 SU faccia INTERNI)
piano(strumenti 5 SU faccia)
]])
set(albero_base
    fondo/f.h fondo/interno.h fondo/sotto/pubblico.h fondo/sotto/s.h
    lato/l.h mezzo/m.h cima/c.h faccia/x.h faccia/interno.h prove/t.cpp strumenti/s.cpp)

set(falliti "")
set(numero 0)

# caso(<what> <expected> [FILE <path> <text>]... [TABELLA <line>]...)
# <expected>: "" when the check must pass, else a regular expression its failure must match.
# A text holds no ';' (CMake would split it).
function(caso descrizione atteso)
    math(EXPR n "${numero} + 1")
    set(numero ${n} PARENT_SCOPE)
    set(albero ${CARTELLA}/${n})
    file(REMOVE_RECURSE ${albero})
    foreach(f IN LISTS albero_base)
        file(WRITE ${albero}/${f} "#pragma once\n")
    endforeach()
    set(righe_tabella "${tabella}")
    set(argomenti ${ARGN})
    while(argomenti)
        list(POP_FRONT argomenti parola)
        if(parola STREQUAL "FILE")
            list(POP_FRONT argomenti percorso testo)
            file(WRITE ${albero}/${percorso} "${testo}\n")
        elseif(parola STREQUAL "TABELLA")
            list(POP_FRONT argomenti riga)
            string(APPEND righe_tabella "${riga}\n")
        else()
            message(FATAL_ERROR "case ${n}: unknown word ${parola}")
        endif()
    endwhile()
    file(WRITE ${albero}/tabella.cmake "${righe_tabella}")
    set(segno ${albero}/segno)
    execute_process(COMMAND ${CMAKE_COMMAND} -DRADICE=${albero} -DTABELLA=${albero}/tabella.cmake
                            -DSEGNO=${segno} -DDIPENDENZE=${albero}/dipendenze.d -P ${controllo}
                    RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
    set(guasto "")
    if(atteso STREQUAL "")
        if(NOT esito EQUAL 0)
            set(guasto "it should pass, it failed:\n${uscita}")
        elseif(NOT EXISTS ${segno})
            set(guasto "it passed and left no stamp")
        else()
            # The build runs the check again when any file or folder read changes.
            file(READ ${albero}/dipendenze.d dipendenze)
            foreach(letto ${albero}/fondo/sotto/s.h ${albero}/fondo/sotto ${albero}/prove/t.cpp)
                string(FIND "${dipendenze}" "${letto} " dove)
                if(dove EQUAL -1)
                    set(guasto "its depfile does not name ${letto}:\n${dipendenze}")
                endif()
            endforeach()
        endif()
    elseif(esito EQUAL 0)
        set(guasto "it should fail with '${atteso}', it passed")
    elseif(NOT uscita MATCHES "${atteso}")
        set(guasto "it should fail with '${atteso}', it said:\n${uscita}")
    elseif(EXISTS ${segno})
        set(guasto "it failed and left the stamp that says it passed")
    endif()
    if(guasto)
        list(APPEND falliti "case ${n}, ${descrizione}: ${guasto}")
        set(falliti "${falliti}" PARENT_SCOPE)
    endif()
endfunction()

# Includes the floors allow.
caso("a public header of a library it builds on" ""
     FILE mezzo/a.cpp [[#include "fondo/f.h"]])
caso("a public header of a library below what it builds on" ""
     FILE cima/a.cpp [[#include "fondo/f.h"]])
caso("its own internal headers, by either path, in a subfolder too" ""
     FILE fondo/a.cpp [[#include "fondo/interno.h"
#include "interno.h"
#include "sotto/s.h"]]
     FILE fondo/sotto/b.cpp [[#include "../interno.h"]])
caso("a public header in a subfolder of a library" ""
     FILE mezzo/a.cpp [[#include "fondo/sotto/pubblico.h"]])
caso("the tests include the internal headers of the libraries they test, faces too" ""
     FILE prove/a.cpp [[#include "fondo/interno.h"
#include <fondo/sotto/s.h>
#include "faccia/interno.h"]])
caso("a program around the code includes a face's public header" ""
     FILE strumenti/a.cpp [[#include "faccia/x.h"]])
caso("headers from outside the tree" ""
     FILE fondo/a.cpp [[#include <vector>
#include "gtest/gtest.h"
#include <emscripten/emscripten.h>]])
caso("no directive: a comment, a string" ""
     FILE fondo/a.cpp [[// #include "mezzo/m.h"
const char *testo = "#include \"cima/c.h\""]])

# Includes across the floors.
caso("upward" "fondo/a.cpp:1: includes mezzo/m.h: upward: fondo is on floor 1, mezzo on floor 2"
     FILE fondo/a.cpp [[#include "mezzo/m.h"]])
caso("a face, from a library's header" "cima/a.h:1: includes faccia/x.h: upward"
     FILE cima/a.h [[#include "faccia/x.h"]])
caso("sideways" "fondo/a.cpp:1: includes lato/l.h: sideways: fondo and lato are both on floor 1"
     FILE fondo/a.cpp [[#include "lato/l.h"]])
caso("a floor below that it does not build on" "mezzo/a.cpp:1: includes lato/l.h: mezzo does not build on lato"
     FILE mezzo/a.cpp [[#include "lato/l.h"]])
caso("another library's internal header"
     "mezzo/a.cpp:1: includes fondo/interno.h: fondo/interno.h is internal to fondo"
     FILE mezzo/a.cpp [[#include "fondo/interno.h"]])
caso("another library's internal header in a subfolder" "includes fondo/sotto/s.h: .* internal to fondo"
     FILE mezzo/a.cpp [[#include "fondo/sotto/s.h"]])
caso("a library's internal header from a program around the code that holds no tests"
     "strumenti/a.cpp:1: includes fondo/interno.h: .* internal"
     FILE strumenti/a.cpp [[#include "fondo/interno.h"]])
caso("an internal header by a path from the file's folder" "includes fondo/interno.h: .* internal"
     FILE mezzo/a.cpp [[#include "../fondo/interno.h"]])
caso("an internal header in angle brackets" "includes fondo/interno.h: .* internal"
     FILE mezzo/a.cpp [[#include <fondo/interno.h>]])
caso("a directive spaced out" "includes fondo/interno.h: .* internal"
     FILE mezzo/a.cpp [[  #  include   "fondo/interno.h"  // why]])
caso("the line of the fault" "mezzo/a.cpp:4: includes cima/c.h: upward"
     FILE mezzo/a.cpp [[// a comment

#include "fondo/f.h"
#include "cima/c.h"]])
caso("every fault, not the first alone"
     "fondo/a.cpp:1: includes mezzo/m.h.*fondo/a.cpp:2: includes lato/l.h.*2 include\\(s\\) cross the floors"
     FILE fondo/a.cpp [[#include "mezzo/m.h"
#include "lato/l.h"]])
caso("a folder of the build that is not on the table" "altro/a.cpp:1: the folder altro/ is built but not on the table"
     FILE altro/CMakeLists.txt "#" FILE altro/a.cpp "//")
caso("a header of the tree in a folder not on the table" "includes dati/d.h: dati/ is not on the table"
     FILE dati/d.h "//" FILE fondo/a.cpp [[#include "dati/d.h"]])

# Tables that cannot hold.
caso("a library built on a floor above its own" "storto \\(floor 1\\) builds on mezzo \\(floor 2\\), not on a floor below"
     FILE storto/a.cpp "//" TABELLA "piano(storto 1 SU mezzo)")
caso("a library built on its own floor" "pari \\(floor 1\\) builds on fondo \\(floor 1\\)"
     FILE pari/a.cpp "//" TABELLA "piano(pari 1 SU fondo)")
caso("a library built on one not on the table" "solo builds on nessuno, which is not on the table"
     FILE solo/a.cpp "//" TABELLA "piano(solo 2 SU nessuno)")
caso("a public header that is not there" "the public header vuoto/manca.h is not in the tree"
     FILE vuoto/a.cpp "//" TABELLA "piano(vuoto 1 PUBBLICI manca.h)")
caso("a folder on the table twice" "piano\\(fondo\\): the folder is on the table twice"
     TABELLA "piano(fondo 2)")
caso("a floor that is not a number" "piano\\(primo\\): the floor 'uno' is not a number"
     FILE primo/a.cpp "//" TABELLA "piano(primo uno)")
caso("a folder on the table that is not there" "the folder assente/ is on the table but not in the tree"
     TABELLA "piano(assente 1)")

if(falliti)
    list(JOIN falliti "\n" testo)
    message(FATAL_ERROR "The check of the floors misjudged:\n${testo}")
endif()
message(STATUS "The check of the floors judged its ${numero} cases as it should")
