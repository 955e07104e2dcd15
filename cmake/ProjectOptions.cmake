# Options shared by every target, linked PRIVATE so that they never leak to consumers.

add_library(bilurna_warnings INTERFACE)
target_compile_options(bilurna_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion)

# The numerics rely on x87 extended intermediates and on exact IEEE rounding: no contraction
# into fused multiply-adds and none of the fast-math shortcuts.
add_library(bilurna_numerics INTERFACE)
target_compile_options(bilurna_numerics INTERFACE -ffp-contract=off -fno-fast-math)

add_library(bilurna_sanitizers INTERFACE)
if(BILURNA_SANITIZERS)
    target_compile_options(bilurna_sanitizers INTERFACE -fsanitize=address,undefined
                                                        -fno-sanitize-recover=undefined
                                                        -fno-omit-frame-pointer)
    target_link_options(bilurna_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
# Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main.
if(BILURNA_FUZZ)
    target_compile_options(bilurna_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

add_library(bilurna_options INTERFACE)
target_link_libraries(bilurna_options INTERFACE bilurna_warnings bilurna_numerics
                                                bilurna_sanitizers)
