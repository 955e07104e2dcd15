# Debian's emscripten (3.1.6: clang 14, libc++ 13, musl) for WebAssembly; the test binaries run
# under node. long double is IEEE quad precision there, so the build computes the extended
# format in software.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions are off unless both the compiler and the linker are told: a fault would end the
# program instead of reaching its handler.
set(CMAKE_C_FLAGS_INIT -fexceptions)
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
# Every module grows its memory as it needs: the page, its test pages and the test binaries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")

# The 3.1.6 loader breaks on the fetch that newer node has built in. (The presets give node
# Debian's module folder, NODE_PATH, for the build's tools and the tests alike.)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch
    CACHE STRING "Runs a WebAssembly test binary" FORCE)
