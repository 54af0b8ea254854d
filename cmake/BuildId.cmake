# Writes OUT (a header) with the build's identity: the project version and the source commit,
# "-dirty" when the tree had changes. Run at every build; the file changes only with the id, so
# recordings of one build replay only on that build.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DOUT=... -P BuildId.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
endif()
set(text "// Generated at build time: the build's identity, for input logs.\n#pragma once\n\nnamespace Main::App {\ninline constexpr const char* kBuildId = \"${VERSION} ${commit}\";\n}\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
