# The Debian package, built with `cpack` from the install rules (scripts/package.sh).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bilurna)
set(CPACK_PACKAGE_VENDOR "The Bilurna developers")
set(CPACK_PACKAGE_CONTACT ${BILURNA_MANUTENTORE_PACCHETTO})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collision between two discs in a box, for teaching")
# The extended description, as the lines of the control file: CPack puts the summary above
# them and indents them.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Bilurna shows a two-dimensional collision between two discs moving in a"
    "closed box of 500 x 500 pixels. The user types each disc's speed,"
    "direction, radius and mass and the coefficient of restitution. The discs"
    "bounce off the walls and collide with the two-body impulse along the line"
    "of their centres."
    ""
    "The position vectors, the centre of mass and the figures of the latest"
    "impact (impulses, kinetic energy, momentum and the velocities after it)"
    "can be shown on request. The program is in Italian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_BILURNA_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripDebian.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BILURNA_REVISIONE_DEBIAN})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BILURNA_MANUTENTORE_PACCHETTO})
if(NOT BILURNA_HOMEPAGE STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BILURNA_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt and the C++ runtime come from dpkg-shlibdeps; the fonts are looked up by name or path at
# run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Wine's bitmap "MS Sans Serif" (the designed metrics), Qt's Italian strings, the Wayland
# platform plugin: the program works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
