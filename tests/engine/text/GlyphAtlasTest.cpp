#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/text/Utf8.h"

namespace {

TEST(FontLibraryTest, FindsTheGameFamiliesAndRefusesAnUnknownOne) {
    EXPECT_EQ(Engine::Font::Open(Engine::FontLibrary::Find("DejaVu Sans"))->family(), "DejaVu Sans");
    EXPECT_EQ(Engine::Font::Open(Engine::FontLibrary::Find("NanumGothic"))->family(), "NanumGothic");
    try {
        Engine::FontLibrary::Find("No Such Family Anywhere");
        FAIL() << "an unknown family must be refused";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No Such Family Anywhere"), std::string::npos);
    }
}

bool AllSame(const std::vector<std::uint8_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [&](std::uint8_t v) { return v == pixels.front(); });
}

// The developer labels are Korean: every syllable must come from the Hangul font as a real
// glyph, never as the missing-glyph box of the text font.
TEST(GlyphAtlasTest, HangulFallsBackToTheHangulFontWithRealGlyphs) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    const Engine::AtlasGlyph box = atlas.Get(U'\U000F0000', 32);  // private use: no font has it
    ASSERT_TRUE(box.missing);
    const auto boxCoverage = atlas.Coverage(box);
    for (char32_t syllable : Engine::DecodeUtf8("턴 넘기기무적초기화로그보기닫기")) {
        if (syllable == U' ') {
            continue;
        }
        const Engine::AtlasGlyph& glyph = atlas.Get(syllable, 32);
        EXPECT_FALSE(glyph.missing);
        EXPECT_EQ(glyph.fontIndex, 1) << "syllable U+" << std::hex << static_cast<unsigned>(syllable);
        const auto coverage = atlas.Coverage(glyph);
        ASSERT_FALSE(coverage.empty());
        EXPECT_FALSE(AllSame(coverage));
        EXPECT_NE(coverage, boxCoverage);
    }
    EXPECT_EQ(atlas.Get(U'A', 32).fontIndex, 0);
    EXPECT_FALSE(atlas.Get(U'A', 32).missing);
}

TEST(GlyphAtlasTest, KeepsEarlierGlyphsValidWhenTheTextureGrows) {
    Engine::GlyphAtlas atlas({Engine::Font::Open(Engine::FontLibrary::Find("DejaVu Sans"))}, 128);
    const auto first = atlas.Coverage(atlas.Get(U'W', 64));
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        atlas.Get(c, 64);
    }
    EXPECT_GT(atlas.texture().height(), 256);
    EXPECT_EQ(atlas.Coverage(atlas.Get(U'W', 64)), first);
    EXPECT_THROW(Engine::GlyphAtlas({}), std::invalid_argument);
}

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xEB\x8B\xAB", U"닫"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC0\xAF", U"\uFFFD"},        // overlong slash
        {"\xE2\x82", U"\uFFFD"},        // cut short
        {"\xED\xA0\x80", U"\uFFFD"},    // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::DecodeUtf8(c.bytes), c.expected) << c.bytes;
    }
    EXPECT_EQ(Engine::DecodeUtf8(Engine::EncodeUtf8(U'각') + Engine::EncodeUtf8(U'\U0001F600')), U"각\U0001F600");
}

TEST(TextDrawerTest, CentresTextInItsBoxAndDrawsTheOutlineUnderTheFill) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::DrawList2D list;
    Engine::TextStyle2D style;
    style.fontSize = 20;
    style.outlineWidth = 2.0f;
    style.color = {1, 0, 0, 1};
    Engine::TextDrawer::Draw(list, atlas, "Hi", {{100, 100}, {200, 50}}, style);
    // 2 glyphs: 8 outline copies each, then the fill
    ASSERT_EQ(list.indices().size(), 2u * 9u * 6u);
    EXPECT_EQ(list.vertices().back().color, Engine::DrawList2D::PackColor({1, 0, 0, 1}));
    EXPECT_EQ(list.vertices().front().color, Engine::DrawList2D::PackColor({0, 0, 0, 1}));
    float minX = 1e9f, maxX = -1e9f;
    for (auto it = list.vertices().end() - 8; it != list.vertices().end(); ++it) {
        minX = std::min(minX, it->position.x);
        maxX = std::max(maxX, it->position.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 200.0f, 3.0f);
    const glm::vec2 size = Engine::TextDrawer::Measure(atlas, "Hi\nthere", 20);
    EXPECT_NEAR(size.y, 2 * atlas.LineHeight(20), 0.01f);
}

}  // namespace
