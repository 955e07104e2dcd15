# Debian's cross compiler for 64-bit ARM (g++-aarch64-linux-gnu). Its long double is IEEE quad
# precision, so the build computes the extended format in software. The binaries run on an x86
# host under qemu-user (qemu-aarch64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross sysroot, and the multi-arch directories where Debian installs :arm64 packages.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Optional: a folder where Debian's arm64 packages (Qt and its dependencies) were unpacked
# with dpkg -x, for the whole program (scripts/cross-arm64-qt.sh). Qt's own tools (moc, uic)
# then come from the native Qt, through QT_HOST_PATH.
if(BILURNA_RADICE_ARM64)
    set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${BILURNA_RADICE_ARM64})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BILURNA_RADICE_ARM64})
    set(ENV{PKG_CONFIG_LIBDIR} "${BILURNA_RADICE_ARM64}/usr/lib/aarch64-linux-gnu/pkgconfig:${BILURNA_RADICE_ARM64}/usr/share/pkgconfig")
    foreach(cartella usr/lib/aarch64-linux-gnu lib/aarch64-linux-gnu)
        string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
               " -Wl,-rpath-link,${BILURNA_RADICE_ARM64}/${cartella}")
    endforeach()
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
