// A page has no installed fonts: its texts use the font shipped in the assets, and the families
// fontconfig would find elsewhere are simply absent (the developer tools' Hangul labels draw as
// the text font's box rather than adding megabytes to every download).
#include <fmt/format.h>

#include <stdexcept>

#include "engine/text/FontLibrary.h"

namespace Engine {

std::filesystem::path FontLibrary::TextFont() {
    if (std::optional<std::filesystem::path> shipped = ShippedTextFont()) {
        return *shipped;
    }
    throw std::runtime_error("a page has no installed fonts: the game's text font must come with its assets");
}

std::optional<std::filesystem::path> FontLibrary::FindInstalled(std::string_view) { return std::nullopt; }

std::filesystem::path FontLibrary::Find(std::string_view family) {
    throw std::runtime_error(fmt::format("no font of the family '{0}' is installed in a page", family));
}

}  // namespace Engine
