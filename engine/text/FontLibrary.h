// Finds installed font files by family name through fontconfig.
// Start with `FontLibrary::Find("DejaVu Sans")`; the game's two families are named below.
#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class FontLibrary {
public:
    /// Family of the game's texts.
    static constexpr const char* kTextFamily = "DejaVu Sans";
    /// Family used for glyphs the text family lacks (Hangul labels of the developer tools).
    static constexpr const char* kHangulFamily = "NanumGothic";

    /// The file of the installed font of `family`. fontconfig answers every query with some
    /// font, so a match of another family is refused: std::runtime_error naming the family.
    static std::filesystem::path Find(std::string_view family);
};

}  // namespace Engine
