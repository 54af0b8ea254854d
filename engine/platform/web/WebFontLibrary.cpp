// A page has no installed fonts: the build packs the text family's file under /fonts. The Hangul
// family maps to it too, so the developer tools' Hangul labels show as missing glyphs rather than
// adding megabytes to every download.
#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "engine/text/FontLibrary.h"

namespace Engine {

std::filesystem::path FontLibrary::Find(std::string_view family) {
    if (family != kTextFamily && family != kHangulFamily) {
        throw std::runtime_error(fmt::format("no font of the family '{0}' is packed into the page", family));
    }
    const std::filesystem::path file = "/fonts/DejaVuSans.ttf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(fmt::format("the page's font {0} is missing for the family '{1}'", file.string(), family));
    }
    return file;
}

}  // namespace Engine
