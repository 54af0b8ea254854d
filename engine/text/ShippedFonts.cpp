// The shipped-font slot of `FontLibrary`, the same on the desktop and in a page; each platform's
// FontLibrary source decides what `TextFont()` falls back to without it.
#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "engine/text/FontLibrary.h"

namespace Engine {

namespace {
std::filesystem::path& ShippedFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void FontLibrary::UseShippedFonts(const std::filesystem::path& folder) { ShippedFolder() = folder; }

std::optional<std::filesystem::path> FontLibrary::ShippedTextFont() {
    const std::filesystem::path& folder = ShippedFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path file = folder / kShippedTextFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(fmt::format("{0}: the game's text font is missing", file.string()));
    }
    return file;
}

}  // namespace Engine
