# Every third-party library the project links, found once here. All come from Debian packages
# listed in scripts/packages.txt.
# The web build (scripts/web) links the same libraries built from Debian's sources into
# RINGFALL_WEB_PREFIX, and emscripten's own OpenAL and WebGL 2 in place of OpenAL Soft and epoxy.
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(box2d REQUIRED)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)

if(RINGFALL_TESTS)
    find_package(GTest REQUIRED)
endif()
if(RINGFALL_BENCH)
    find_package(benchmark REQUIRED)
endif()
