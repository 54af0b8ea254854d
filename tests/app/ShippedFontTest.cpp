// The text font shipped in the assets holds every character the game's own text can show, so
// the game reads on a desktop with no font installed.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/details/AppComposition.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/support/AssetFolder.h"

namespace AppTesting {
namespace {

namespace fs = std::filesystem;

fs::path ShippedFonts() { return Testing::AssetFolder::Shipped() / Main::App::Details::kFontFolder; }

// Every <Text> of every screen, with its file for the failure message.
void ForEachScreenText(const std::function<void(const fs::path&, const std::string&)>& visit) {
    for (const auto& entry : fs::directory_iterator(Testing::AssetFolder::Shipped() / "UI")) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xpath_node& node : document.select_nodes("//Text")) {
            visit(entry.path(), node.node().child_value());
        }
    }
}

TEST(ShippedFontTest, HoldsEveryCharacterOfTheScreensAndOfNumbersAndWordsTheGameWrites) {
    const auto font = Engine::Font::Open(ShippedFonts() / Engine::FontLibrary::kShippedTextFile);
    EXPECT_EQ(font->family(), Engine::FontLibrary::kTextFamily);
    int checked = 0;
    ForEachScreenText([&](const fs::path& file, const std::string& text) {
        for (char32_t c : Engine::DecodeUtf8(text)) {
            if (c == U' ' || c == U'\n' || c == U'\t') continue;
            EXPECT_TRUE(font->HasGlyph(c)) << file << ": U+" << std::hex << static_cast<unsigned>(c) << " in \"" << text << "\"";
            ++checked;
        }
    });
    EXPECT_GT(checked, 100);
    // Scores, levels and labels the screens are given at run time are printable ASCII.
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        EXPECT_TRUE(font->HasGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    // Kept small: a subset, not the whole family.
    EXPECT_LT(fs::file_size(font->file()), 200u * 1024u);
}

TEST(ShippedFontTest, AMissingShippedFontIsNamedWithItsFile) {
    const fs::path nowhere = fs::temp_directory_path() / "ringfall-no-such-font-folder";
    Engine::FontLibrary::UseShippedFonts(nowhere);
    try {
        Engine::FontLibrary::TextFont();
        ADD_FAILURE() << "a missing font file was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((nowhere / Engine::FontLibrary::kShippedTextFile).string()), std::string::npos)
            << error.what();
    }
    Engine::FontLibrary::UseShippedFonts(ShippedFonts());
    EXPECT_EQ(Engine::FontLibrary::TextFont(), ShippedFonts() / Engine::FontLibrary::kShippedTextFile);
}

}  // namespace
}  // namespace AppTesting
