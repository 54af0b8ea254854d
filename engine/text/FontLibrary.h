// Finds the game's font files: the text font shipped with the assets, and installed fonts by
// family name through fontconfig. Start with `FontLibrary::TextFont()` after the application
// has named its asset folder (`UseShippedFonts`); `FindInstalled("NanumGothic")` for extras.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class FontLibrary {
public:
    /// Family of the game's texts.
    static constexpr const char* kTextFamily = "DejaVu Sans";
    /// The text family's file in the assets' font folder.
    static constexpr const char* kShippedTextFile = "DejaVuSans.ttf";
    /// Family used for glyphs the text family lacks (Hangul labels of the developer tools);
    /// optional: without it those glyphs draw as the text font's box.
    static constexpr const char* kHangulFamily = "NanumGothic";

    /// Makes `TextFont()` the shipped file in `folder` (the assets' `Fonts/`), so the game reads
    /// without any installed font. Call before the first text is drawn.
    static void UseShippedFonts(const std::filesystem::path& folder);
    /// The file of the game's text font: the shipped one when a folder was given, else the
    /// installed kTextFamily. std::runtime_error naming the file when the shipped one is
    /// missing, or the family when it is not installed.
    static std::filesystem::path TextFont();
    /// The shipped text font's file when `UseShippedFonts` named a folder, else nothing.
    /// std::runtime_error naming the file when the folder lacks it.
    static std::optional<std::filesystem::path> ShippedTextFont();

    /// The file of the installed font of `family`. fontconfig answers every query with some
    /// font, so a match of another family is refused: std::runtime_error naming the family.
    static std::filesystem::path Find(std::string_view family);
    /// The same, or nothing when `family` is not installed.
    static std::optional<std::filesystem::path> FindInstalled(std::string_view family);
};

}  // namespace Engine
