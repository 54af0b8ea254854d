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
if(EMSCRIPTEN)
    # The web's standard library (libc++ 13) lacks some C++20 pieces: stand-ins fill them in
    # (engine/platform/web/stdlib), before any header of ours is read. Exceptions are on, as on
    # the desktop (compile and link).
    set(web_stdlib ${PROJECT_SOURCE_DIR}/engine/platform/web/stdlib)
    target_include_directories(ringfall_options SYSTEM INTERFACE ${web_stdlib})
    target_compile_options(ringfall_options INTERFACE
        "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${web_stdlib}/StdLibGaps.h>"
        -fexceptions -Wno-deprecated-experimental-coroutine)
    target_link_options(ringfall_options INTERFACE -fexceptions)
endif()
