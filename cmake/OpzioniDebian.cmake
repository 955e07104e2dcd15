# Debian's compiler and linker flags for the builds that are shipped or measured as shipped:
# what dpkg-buildflags gives with every hardening feature on (fortified libc calls, the stack
# protector, read-only relocations bound at start, position-independent code), plus the two
# features newer dpkg adds by default and this one does not: stack clash protection and, on
# x86, control-flow protection. The build type's own flags (Release: -O3 -DNDEBUG) come after
# these and win where they overlap.

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
if(NOT DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
endif()

function(bilurna_flag_debian nome uscita)
    # dpkg-buildflags maps the working folder to "." in debugging information.
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${nome}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE valore
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${uscita} "${valore}" PARENT_SCOPE)
endfunction()

bilurna_flag_debian(CPPFLAGS debian_cppflags)
bilurna_flag_debian(CXXFLAGS debian_cxxflags)
bilurna_flag_debian(LDFLAGS debian_ldflags)

set(debian_extra -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
    list(APPEND debian_extra -fcf-protection)
endif()
list(JOIN debian_extra " " debian_extra)

string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags} ${debian_extra}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_ldflags}")
message(STATUS "Debian's flags: ${CMAKE_CXX_FLAGS} | ${debian_ldflags}")
