# Warnings and sanitizers shared by every target of the project (not by third-party code).
add_library(ringfall_options INTERFACE)
target_compile_options(ringfall_options INTERFACE -Wall -Wextra)
if(RINGFALL_WERROR)
    target_compile_options(ringfall_options INTERFACE -Werror)
endif()
if(RINGFALL_SANITIZE)
    target_compile_options(ringfall_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(ringfall_options INTERFACE -fsanitize=address,undefined)
endif()
if(RINGFALL_FUZZ)
    # Instrument the libraries for coverage; fuzz targets add the libFuzzer main themselves.
    # No UBSan here: clang 14 cannot emit coroutine frames with coverage and UBSan together.
    target_compile_options(ringfall_options INTERFACE -fsanitize=fuzzer-no-link,address)
    target_link_options(ringfall_options INTERFACE -fsanitize=address)
endif()
