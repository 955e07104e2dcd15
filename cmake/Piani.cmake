# The floors, checked by the build: every #include of the tree against the table of floors
# (cmake/piani/tabella.cmake), before anything of the tree compiles. Included last, once every
# folder's targets exist.

include(${CMAKE_CURRENT_LIST_DIR}/piani/regole.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/piani/tabella.cmake)
# A table that cannot hold stops the configure.
piani_valida_tabella(${PROJECT_SOURCE_DIR})

# The check runs in script mode, with nothing but CMake, in every build, cross and browser builds
# included. Its depfile names every file and folder it read: a change to any, or a file added,
# runs it again; otherwise a build does not.
set(piani_segno ${CMAKE_BINARY_DIR}/piani.segno)
add_custom_command(OUTPUT ${piani_segno}
    COMMAND ${CMAKE_COMMAND} -DRADICE=${PROJECT_SOURCE_DIR} -DSEGNO=${piani_segno}
            -DDIPENDENZE=${CMAKE_BINARY_DIR}/piani.d
            -P ${CMAKE_CURRENT_LIST_DIR}/piani/controlla.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/piani/controlla.cmake
            ${CMAKE_CURRENT_LIST_DIR}/piani/regole.cmake
            ${CMAKE_CURRENT_LIST_DIR}/piani/tabella.cmake
    DEPFILE ${CMAKE_BINARY_DIR}/piani.d
    COMMENT "The includes against the floors"
    VERBATIM)
add_custom_target(piani ALL DEPENDS ${piani_segno})

# Every target compiled from the tree's folders waits for the check, so a build of one target
# alone (the cross builds' suites, the arm64 program) is checked too.
function(piani_dipendenze cartella)
    get_property(bersagli DIRECTORY ${cartella} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(b IN LISTS bersagli)
        get_target_property(tipo ${b} TYPE)
        if(tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            add_dependencies(${b} piani)
        endif()
    endforeach()
    get_property(sotto DIRECTORY ${cartella} PROPERTY SUBDIRECTORIES)
    foreach(s IN LISTS sotto)
        cmake_path(IS_PREFIX cartella ${s} NORMALIZE dentro)
        if(dentro) # not GoogleTest's sources, built from prove_comuni/
            piani_dipendenze(${s})
        endif()
    endforeach()
endfunction()
get_property(piani_aggiunte DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(c IN LISTS PIANI_CARTELLE)
    if(${PROJECT_SOURCE_DIR}/${c} IN_LIST piani_aggiunte) # the folders this build has
        piani_dipendenze(${PROJECT_SOURCE_DIR}/${c})
    endif()
endforeach()

# The check's own cases, and the table shown in docs/layers.md against this one.
if(BILURNA_BUILD_TESTS)
    add_test(NAME Piani.Casi
             COMMAND ${CMAKE_COMMAND} -DCARTELLA=${CMAKE_BINARY_DIR}/piani_casi
                     -P ${CMAKE_CURRENT_LIST_DIR}/piani/casi.cmake)
    add_test(NAME Piani.Documento
             COMMAND ${CMAKE_COMMAND} -DDOCUMENTO=${PROJECT_SOURCE_DIR}/docs/layers.md
                     -P ${CMAKE_CURRENT_LIST_DIR}/piani/documento.cmake)
endif()
