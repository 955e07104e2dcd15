# The check of the floors, in script mode, as the build runs it:
#   cmake -DRADICE=<tree> [-DTABELLA=<table>] [-DSEGNO=<stamp> -DDIPENDENZE=<depfile>]
#         -P controlla.cmake
# Fails with every #include of the tree that crosses the floors of the table (by default the
# tree's own, cmake/piani/tabella.cmake). On success it touches SEGNO; DIPENDENZE gets a depfile
# naming every file and folder read, so the build runs the check again when one of them
# changes, or a file is added to a folder.

cmake_minimum_required(VERSION 3.25)

if(NOT RADICE)
    message(FATAL_ERROR "controlla.cmake: RADICE (the tree to check) is not given")
endif()
if(NOT TABELLA)
    set(TABELLA "${CMAKE_CURRENT_LIST_DIR}/tabella.cmake")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/regole.cmake")
include("${TABELLA}")

function(piani_scrivi_dipendenze letti)
    if(NOT DIPENDENZE)
        return()
    endif()
    set(righe "")
    foreach(f IN LISTS letti)
        string(REPLACE " " "\\ " f "${f}")
        string(APPEND righe " \\\n  ${f}")
    endforeach()
    string(REPLACE " " "\\ " segno "${SEGNO}")
    file(WRITE "${DIPENDENZE}" "${segno}:${righe}\n")
endfunction()

piani_controlla("${RADICE}" letti PIANI_GUASTI)
piani_scrivi_dipendenze("${letti}")
if(PIANI_GUASTI)
    foreach(g IN LISTS PIANI_GUASTI)
        message(NOTICE "${g}")
    endforeach()
    list(LENGTH PIANI_GUASTI n)
    message(FATAL_ERROR "${n} include(s) cross the floors. The table: ${TABELLA}; "
                        "the rules: docs/layers.md")
endif()
if(SEGNO)
    file(TOUCH "${SEGNO}")
endif()
