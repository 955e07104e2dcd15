# Run by CPack on the staged files before it builds the package: strips the program as Debian's
# dh_strip does, the compiler's identification (.comment) and notes (.note) included.
file(GLOB_RECURSE programmi LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(programma IN LISTS programmi)
    execute_process(COMMAND "${CPACK_BILURNA_STRIP}" --remove-section=.comment --remove-section=.note
                            --strip-unneeded "${programma}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
