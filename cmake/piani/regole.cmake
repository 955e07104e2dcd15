# The rules of the floors: how the table of floors is written (piano) and how each include of
# the tree is judged against it. Loaded by the build (cmake/Piani.cmake) and by the check run in
# script mode (controlla.cmake), so the configure and the build read one table the same way.

# One folder of the tree on its floor:
#   piano(<folder> <floor> [SU <folder>...] [PUBBLICI <header>...] [INTERNI])
# SU: the folders it builds on, each on a lower floor; what those build on comes with them.
# PUBBLICI: its public headers, relative to the folder: the only ones other folders include.
# INTERNI: it holds the white-box tests of the folders it builds on, and may include their
# internal headers too.
macro(piano cartella livello)
    cmake_parse_arguments(_piano "INTERNI" "" "SU;PUBBLICI" ${ARGN})
    if(_piano_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "piano(${cartella}): unknown arguments ${_piano_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT "${livello}" MATCHES "^[0-9]+$")
        message(FATAL_ERROR "piano(${cartella}): the floor '${livello}' is not a number")
    endif()
    if(${cartella} IN_LIST PIANI_CARTELLE)
        message(FATAL_ERROR "piano(${cartella}): the folder is on the table twice")
    endif()
    list(APPEND PIANI_CARTELLE ${cartella})
    set(PIANI_LIVELLO_${cartella} ${livello})
    set(PIANI_SU_${cartella} ${_piano_SU})
    set(PIANI_PUBBLICI_${cartella} ${_piano_PUBBLICI})
    set(PIANI_INTERNI_${cartella} ${_piano_INTERNI})
endmacro()

# The folders `cartella` builds on, directly or through another, into `uscita`.
function(piani_chiusura cartella uscita)
    set(visti "")
    set(da_vedere ${PIANI_SU_${cartella}})
    while(da_vedere)
        list(POP_FRONT da_vedere c)
        if(NOT c IN_LIST visti)
            list(APPEND visti ${c})
            list(APPEND da_vedere ${PIANI_SU_${c}})
        endif()
    endwhile()
    set(${uscita} ${visti} PARENT_SCOPE)
endfunction()

# The table itself against the floors and the tree at `radice`: every folder it builds on is on
# the table and on a lower floor, every public header exists. Stops at the first fault.
function(piani_valida_tabella radice)
    foreach(c IN LISTS PIANI_CARTELLE)
        if(NOT IS_DIRECTORY "${radice}/${c}")
            message(FATAL_ERROR "Floors: the folder ${c}/ is on the table but not in the tree")
        endif()
        foreach(sotto IN LISTS PIANI_SU_${c})
            if(NOT sotto IN_LIST PIANI_CARTELLE)
                message(FATAL_ERROR "Floors: ${c} builds on ${sotto}, which is not on the table")
            endif()
            if(NOT PIANI_LIVELLO_${sotto} LESS PIANI_LIVELLO_${c})
                message(FATAL_ERROR "Floors: ${c} (floor ${PIANI_LIVELLO_${c}}) builds on ${sotto} "
                                    "(floor ${PIANI_LIVELLO_${sotto}}), not on a floor below it")
            endif()
        endforeach()
        foreach(h IN LISTS PIANI_PUBBLICI_${c})
            if(NOT EXISTS "${radice}/${c}/${h}" OR IS_DIRECTORY "${radice}/${c}/${h}")
                message(FATAL_ERROR "Floors: the public header ${c}/${h} is not in the tree")
            endif()
        endforeach()
    endforeach()
endfunction()

# The C and C++ files of folder `cartella` of the tree at `radice`, and its folders, into
# `file_uscita` and `cartelle_uscita` (absolute paths).
function(piani_sorgenti radice cartella file_uscita cartelle_uscita)
    file(GLOB_RECURSE tutto LIST_DIRECTORIES true "${radice}/${cartella}/*")
    set(sorgenti "")
    set(cartelle "${radice}/${cartella}")
    foreach(voce IN LISTS tutto)
        if(IS_DIRECTORY "${voce}")
            list(APPEND cartelle "${voce}")
        elseif(voce MATCHES "\\.(h|hh|hpp|hxx|inc|ipp|c|cc|cpp|cxx)$")
            list(APPEND sorgenti "${voce}")
        endif()
    endforeach()
    set(${file_uscita} ${sorgenti} PARENT_SCOPE)
    set(${cartelle_uscita} ${cartelle} PARENT_SCOPE)
endfunction()

# The line of `file` where `testo` first stands, for a message a developer's editor can follow.
function(piani_riga file testo uscita)
    file(READ "${file}" contenuto)
    string(FIND "${contenuto}" "${testo}" posizione)
    string(SUBSTRING "${contenuto}" 0 ${posizione} prima)
    string(REGEX MATCHALL "\n" a_capo "${prima}")
    list(LENGTH a_capo n)
    math(EXPR n "${n} + 1")
    set(${uscita} ${n} PARENT_SCOPE)
endfunction()

# Every #include of every C and C++ file in the tree at `radice` against the table: the folders
# on the table, and any other top folder with a CMakeLists.txt (a folder of the build must be on
# the table to hold sources). The faults go to `uscita_guasti`, one "file:line: why" each; the
# files and folders read go to `letti` (for the build's depfile).
function(piani_controlla radice letti uscita_guasti)
    piani_valida_tabella("${radice}")
    foreach(c IN LISTS PIANI_CARTELLE)
        piani_chiusura(${c} PIANI_CHIUSURA_${c})
    endforeach()

    set(guasti "")
    set(tutti_i_letti "${radice}") # a new top folder
    file(GLOB cime LIST_DIRECTORIES true RELATIVE "${radice}" "${radice}/*")
    set(cartelle ${PIANI_CARTELLE})
    foreach(c IN LISTS cime)
        if(EXISTS "${radice}/${c}/CMakeLists.txt" AND NOT c IN_LIST cartelle)
            list(APPEND cartelle ${c})
        endif()
    endforeach()

    foreach(da IN LISTS cartelle)
        piani_sorgenti("${radice}" ${da} sorgenti sottocartelle)
        list(APPEND tutti_i_letti ${sorgenti} ${sottocartelle})
        if(NOT da IN_LIST PIANI_CARTELLE)
            if(sorgenti)
                list(GET sorgenti 0 primo)
                list(APPEND guasti "${primo}:1: the folder ${da}/ is built but not on the table of floors")
            endif()
            continue()
        endif()
        foreach(file IN LISTS sorgenti)
            get_filename_component(cartella_file "${file}" DIRECTORY)
            file(STRINGS "${file}" direttive REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
            foreach(direttiva IN LISTS direttive)
                string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)" _ "${direttiva}")
                set(delimitatore "${CMAKE_MATCH_1}")
                set(incluso "${CMAKE_MATCH_2}")
                # As the compiler looks: beside the file for a quoted name, then the root, which
                # every library gives as its include folder.
                if(delimitatore STREQUAL "\"" AND EXISTS "${cartella_file}/${incluso}"
                   AND NOT IS_DIRECTORY "${cartella_file}/${incluso}")
                    set(trovato "${cartella_file}/${incluso}")
                elseif(EXISTS "${radice}/${incluso}" AND NOT IS_DIRECTORY "${radice}/${incluso}")
                    set(trovato "${radice}/${incluso}")
                else()
                    continue() # not the tree's: the system's, a library's, or generated
                endif()
                cmake_path(NORMAL_PATH trovato)
                file(RELATIVE_PATH relativo "${radice}" "${trovato}")
                if(relativo MATCHES "^\\.\\./" OR NOT relativo MATCHES "/")
                    continue()
                endif()
                string(REGEX MATCH "^[^/]+" a "${relativo}")
                if(a STREQUAL da)
                    continue()
                endif()
                string(LENGTH "${a}/" lunghezza)
                string(SUBSTRING "${relativo}" ${lunghezza} -1 intestazione)

                set(motivo "")
                if(NOT a IN_LIST PIANI_CARTELLE)
                    set(motivo "${a}/ is not on the table of floors")
                elseif(NOT a IN_LIST PIANI_CHIUSURA_${da})
                    if(PIANI_LIVELLO_${a} GREATER PIANI_LIVELLO_${da})
                        set(motivo "upward: ${da} is on floor ${PIANI_LIVELLO_${da}}, "
                                   "${a} on floor ${PIANI_LIVELLO_${a}}")
                    elseif(PIANI_LIVELLO_${a} EQUAL PIANI_LIVELLO_${da})
                        set(motivo "sideways: ${da} and ${a} are both on floor "
                                   "${PIANI_LIVELLO_${a}}")
                    else()
                        set(motivo "${da} does not build on ${a}")
                    endif()
                elseif(NOT intestazione IN_LIST PIANI_PUBBLICI_${a} AND NOT PIANI_INTERNI_${da})
                    set(motivo "${relativo} is internal to ${a}, not one of its public headers")
                endif()
                if(motivo)
                    string(CONCAT motivo ${motivo})
                    piani_riga("${file}" "${direttiva}" riga)
                    list(APPEND guasti "${file}:${riga}: includes ${relativo}: ${motivo}")
                endif()
            endforeach()
        endforeach()
    endforeach()

    set(${letti} ${tutti_i_letti} PARENT_SCOPE)
    set(${uscita_guasti} ${guasti} PARENT_SCOPE)
endfunction()
