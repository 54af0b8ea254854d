# The libraries of the web build, under the same target names as the desktop's, from the prefix
# that scripts/web fills (RINGFALL_WEB_PREFIX). Included by Dependencies.cmake when EMSCRIPTEN.
if(NOT RINGFALL_WEB_PREFIX OR NOT EXISTS "${RINGFALL_WEB_PREFIX}/lib")
    message(FATAL_ERROR "RINGFALL_WEB_PREFIX ('${RINGFALL_WEB_PREFIX}') holds no libraries: build them with scripts/web")
endif()
set(web_include "${RINGFALL_WEB_PREFIX}/include")
set(web_lib "${RINGFALL_WEB_PREFIX}/lib")

# ringfall_web_target(NAME [INCLUDES dir...] [LIBS archive...] [OPTIONS flag...])
function(ringfall_web_target name)
    cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    foreach(archive IN LISTS arg_LIBS)
        if(NOT EXISTS "${web_lib}/${archive}")
            message(FATAL_ERROR "${web_lib}/${archive} is missing for ${name}: rebuild the libraries with scripts/web")
        endif()
        target_link_libraries(${name} INTERFACE "${web_lib}/${archive}")
    endforeach()
    # SYSTEM: their headers' warnings are not ours to fix.
    target_include_directories(${name} SYSTEM INTERFACE ${web_include} ${arg_INCLUDES})
    target_link_options(${name} INTERFACE ${arg_OPTIONS})
endfunction()

ringfall_web_target(glm::glm)
ringfall_web_target(nlohmann_json::nlohmann_json)
ringfall_web_target(CLI11::CLI11)
ringfall_web_target(PkgConfig::STB INCLUDES ${web_include}/stb)
ringfall_web_target(pugixml::pugixml LIBS libpugixml.a)
ringfall_web_target(fmt::fmt LIBS libfmt.a)
ringfall_web_target(box2d::box2d LIBS libbox2d.a)
ringfall_web_target(OpenSSL::Crypto LIBS libcrypto.a)
ringfall_web_target(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${web_include}/SDL2)
ringfall_web_target(PkgConfig::BULLET INCLUDES ${web_include}/bullet
    LIBS libBulletSoftBody.a libBulletDynamics.a libBulletCollision.a libLinearMath.a)
ringfall_web_target(PkgConfig::SNDFILE LIBS libsndfile.a libvorbisenc.a libvorbis.a libFLAC.a libopus.a libogg.a)
ringfall_web_target(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS libimgui.a)
ringfall_web_target(PkgConfig::FREETYPE INCLUDES ${web_include}/freetype2 LIBS libfreetype.a)
# Emscripten's own: OpenAL on Web Audio, OpenGL ES 3.0 on WebGL 2.
ringfall_web_target(OpenAL::OpenAL OPTIONS -lopenal)
ringfall_web_target(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# No threads in a page that is not cross-origin isolated; nothing to link for these.
ringfall_web_target(Threads::Threads)
ringfall_web_target(PkgConfig::FONTCONFIG)
ringfall_web_target(PkgConfig::UUID)

if(RINGFALL_TESTS OR RINGFALL_BENCH)
    message(FATAL_ERROR "the web build has no tests or benchmarks of its own: configure it with "
                        "-DRINGFALL_TESTS=OFF -DRINGFALL_BENCH=OFF (the browser tests are in tests/web)")
endif()
