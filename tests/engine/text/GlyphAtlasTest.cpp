#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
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

// An empty vector also counts as all the same, because the lambda that reads front() is then never
// called. Callers check for emptiness first.
bool AllSame(const std::vector<std::uint8_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [&](std::uint8_t v) { return v == pixels.front(); });
}

// The developer labels are Korean: every syllable must come from the Hangul font as a real
// glyph, never as the missing-glyph box of the text font.
TEST(GlyphAtlasTest, HangulFallsBackToTheHangulFontWithRealGlyphs) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    const Engine::AtlasGlyph box = atlas.Get(U'\U000F0000', 32);  // private use: no font has it
    ASSERT_TRUE(box.missing);
    // Keeps the picture of the missing-glyph box for comparison. A syllable drawn as that box
    // would be caught even if its missing flag were not set.
    const auto boxCoverage = atlas.Coverage(box);
    for (char32_t syllable : Engine::DecodeUtf8("턴 넘기기무적초기화로그보기닫기")) {
        // A space has no ink, so the coverage checks below cannot apply to it.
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

std::shared_ptr<Engine::Font> TextFont() { return Engine::Font::Open(Engine::FontLibrary::Find("DejaVu Sans")); }

// Finding an installed font costs more than the rest of a start, so the fallback is opened only
// for a character the fonts lack, and once.
TEST(GlyphAtlasTest, TheFallbackFontOpensOnceAtTheFirstCharacterNoFontHas) {
    int opened = 0;
    Engine::GlyphAtlas atlas({TextFont()}, 1024, [&] {
        ++opened;
        return Engine::Font::Open(Engine::FontLibrary::Find("NanumGothic"));
    });
    for (char32_t c : Engine::DecodeUtf8("Level 12 é")) {
        EXPECT_EQ(atlas.Get(c, 20).fontIndex, 0);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(atlas.fonts().size(), 1u);
    EXPECT_EQ(atlas.Get(U'닫', 20).fontIndex, 1);
    EXPECT_FALSE(atlas.Get(U'기', 20).missing);
    EXPECT_TRUE(atlas.Get(U'\U000F0000', 20).missing);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(atlas.fonts().size(), 2u);

    Engine::GlyphAtlas without({TextFont()}, 1024, [&] { ++opened; return std::shared_ptr<Engine::Font>(); });
    EXPECT_TRUE(without.Get(U'닫', 20).missing);
    EXPECT_TRUE(without.Get(U'기', 20).missing);
    EXPECT_EQ(opened, 2) << "a fallback that found nothing is not asked again";
}

TEST(GlyphAtlasTest, FillsFixedPagesAndNeverMovesAGlyphPlacedBefore) {
    // A page just two pixels larger than the largest glyph size fills up quickly, so the loop
    // below is sure to need more than one.
    constexpr int kPage = Engine::GlyphAtlas::kMaxPixelSize + 2;
    Engine::GlyphAtlas atlas({TextFont()}, kPage);
    const Engine::AtlasGlyph first = atlas.Get(U'W', 64);
    const auto coverage = atlas.Coverage(first);
    // Six sizes from 40 to 120 with 26 letters each ask for 156 glyphs after the first one was
    // placed.
    for (int size = 40; size <= 120; size += 16) {
        for (char32_t c = U'a'; c <= U'z'; ++c) {
            atlas.Get(c, size);
        }
    }
    EXPECT_GT(atlas.pageCount(), 1u);
    const Engine::AtlasGlyph& again = atlas.Get(U'W', 64);
    EXPECT_EQ(again.page, first.page);
    // Text drawn earlier holds texture coordinates into this page, so growing the atlas must leave
    // both the page and the place of the glyph as they were.
    EXPECT_EQ(again.uvMin, first.uvMin);
    EXPECT_EQ(atlas.Coverage(again), coverage);
    EXPECT_EQ(again.page->width(), kPage);
    EXPECT_EQ(again.page->height(), kPage);
    EXPECT_THROW(Engine::GlyphAtlas({}), std::invalid_argument);
    // A page of 256 could not hold a glyph of the largest size, so it is refused at construction
    // rather than when such a glyph is first asked for.
    EXPECT_THROW(Engine::GlyphAtlas({TextFont()}, 256), std::invalid_argument);
}

TEST(GlyphAtlasTest, RoundsPixelSizesToAFewStepsUpToTheLargestSize) {
    // The pairs agree with steps that widen as sizes grow: 35 goes to 36 in steps of 4, 100 to 104
    // in steps of 8, and 300 to 288 in steps of 32. Zero is raised to 1 and 4000 is cut to 512.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 9}, {15, 15}, {17, 18}, {33, 32}, {35, 36}, {100, 104},
                                         {250, 256}, {300, 288}, {512, 512}, {4000, 512}};
    for (const auto& [asked, rounded] : cases) {
        EXPECT_EQ(Engine::GlyphAtlas::RoundedSize(asked), rounded) << asked;
    }
    for (int size = 16; size <= 512; ++size) {
        const int rounded = Engine::GlyphAtlas::RoundedSize(size);
        // The error stays near a sixteenth of the size. At 300 the limit is 300 / 16 + 1 = 19, and
        // rounding to 288 is off by 12.
        EXPECT_LE(std::abs(rounded - size), size / 16 + 1) << size;
    }
    Engine::GlyphAtlas atlas({TextFont()});
    // Both sizes round to 104. Equal addresses show that they share one stored glyph instead of
    // being rasterised twice.
    EXPECT_EQ(&atlas.Get(U'A', 101), &atlas.Get(U'A', 103));
    // Titles on large screens are larger than the old 256 pixel cap.
    EXPECT_GT(atlas.Get(U'H', 400).size.y, 256);
}

TEST(GlyphAtlasTest, TrimDropsPagesNoTextUsesAnyLonger) {
    Engine::GlyphAtlas atlas({TextFont()});
    atlas.Get(U'A', 200);
    atlas.Trim();
    atlas.Get(U'B', 40);  // same page: both kept while one is drawn
    // Runs longer than the time an unused page is kept. Getting B before each Trim marks the page
    // as used, which also keeps A alive on it.
    for (int frame = 0; frame < Engine::GlyphAtlas::kKeepUnusedPages + 5; ++frame) {
        atlas.Get(U'B', 40);
        atlas.Trim();
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    // Now nothing is requested between the trims, so the page goes once it has been unused for
    // more than kKeepUnusedPages of them.
    for (int frame = 0; frame <= Engine::GlyphAtlas::kKeepUnusedPages; ++frame) {
        atlas.Trim();
    }
    EXPECT_EQ(atlas.pageCount(), 0u);
    const Engine::AtlasGlyph& back = atlas.Get(U'A', 200);  // rasterised again on a new page
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_FALSE(atlas.Coverage(back).empty());
}

TEST(GlyphAtlasTest, EmptyPixelsAreWhiteWithoutCoverage) {
    Engine::GlyphAtlas atlas({TextFont()});
    const Engine::AtlasGlyph& glyph = atlas.Get(U'O', 48);
    const auto& pixels = glyph.page->pixels();
    // uvMin is a fraction of the page, so multiplying by the page size gives the glyph's top left
    // pixel. Rounding removes the floating point error before the conversion to integers.
    const auto at = glm::ivec2(glm::round(glyph.uvMin * static_cast<float>(atlas.pageSize())));
    // the padding column left of the glyph, and the glyph's own first pixel
    for (const glm::ivec2 p : {at - glm::ivec2(1, 0), at + glm::ivec2(glyph.size.x, 0), at}) {
        // Four bytes per pixel, row by row: on a page 100 wide, pixel (3, 2) starts at (2 * 100 +
        // 3) * 4 = 812. The three color bytes must be white even where nothing is drawn, or
        // filtering at a glyph's edge would blend in a dark rim. Alpha is left out, as it carries
        // the coverage.
        const std::size_t i = (static_cast<std::size_t>(p.y) * atlas.pageSize() + p.x) * 4;
        EXPECT_EQ(pixels[i], 255);
        EXPECT_EQ(pixels[i + 1], 255);
        EXPECT_EQ(pixels[i + 2], 255);
    }
}

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A broken sequence gives one U+FFFD as a whole, not one per byte, and decoding goes on after
    // it, as the 'z' behind the bad byte shows. The overlong pair must not come out as '/', which
    // would give that character a second spelling.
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
    // A quad has four vertices, so the last eight are the fills of the two letters. The box starts
    // at x 100 and is 200 wide, which puts its centre at 200.
    for (auto it = list.vertices().end() - 8; it != list.vertices().end(); ++it) {
        minX = std::min(minX, it->position.x);
        maxX = std::max(maxX, it->position.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 200.0f, 3.0f);
    const glm::vec2 size = Engine::TextDrawer::Measure(atlas, "Hi\nthere", 20);
    EXPECT_NEAR(size.y, 2 * atlas.LineHeight(20), 0.01f);
}

TEST(TextDrawerTest, SnapsGlyphsToPixelsUnlessTheTextIsTurnedOrScaled) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    auto integral = [](const Engine::DrawList2D& list) {
        return std::all_of(list.vertices().begin(), list.vertices().end(), [](const Engine::Vertex2D& v) {
            return v.position == glm::round(v.position);
        });
    };
    Engine::TextStyle2D style;
    style.fontSize = 24;
    Engine::DrawList2D moved;
    glm::mat3 translate(1.0f);
    // glm matrices are stored by column, so the third column holds the translation. Its fractions
    // are added to those of the box, and the glyphs must still land on whole pixels.
    translate[2] = {0.25f, 0.7f, 1.0f};
    Engine::TextDrawer::Draw(moved, atlas, "Snap", {{10.3f, 20.6f}, {201.1f, 40}}, style, translate);
    EXPECT_TRUE(integral(moved));
    Engine::DrawList2D scaled;
    glm::mat3 half(0.5f);
    // mat3(0.5) sets the whole diagonal to one half. The last column is put back to 1 so that the
    // matrix halves x and y and leaves the homogeneous coordinate alone.
    half[2] = {0.0f, 0.0f, 1.0f};
    Engine::TextDrawer::Draw(scaled, atlas, "Snap", {{10.3f, 20.6f}, {201.1f, 40}}, style, half);
    EXPECT_FALSE(integral(scaled));
}

TEST(TextDrawerTest, TextLargerThanTheAtlasSizeIsDrawnAtItsSize) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    const glm::vec2 big = Engine::TextDrawer::Measure(atlas, "Ringfall", 1024);
    const glm::vec2 largest = Engine::TextDrawer::Measure(atlas, "Ringfall", Engine::GlyphAtlas::kMaxPixelSize);
    // The atlas holds no glyphs above its largest size, so bigger text has to be scaled up from
    // there. If the size were merely capped, both measurements would be equal.
    EXPECT_NEAR(big.x, 2.0f * largest.x, 1.0f);
    EXPECT_NEAR(big.y, 2.0f * largest.y, 1.0f);
}

// Lines of a text as drawn: fill quads grouped by their top edge.
std::vector<float> LineTops(const Engine::DrawList2D& list) {
    std::vector<float> tops;
    for (std::size_t v = 0; v < list.vertices().size(); v += 4) {
        const float y = list.vertices()[v].position.y;
        // Letters on one line have different top edges, so tops closer than 20 pixels count as the
        // same line. Tops at 5 and 12 are one line, and 40 starts another. This works only while
        // lines are more than 20 pixels apart, as they are at the size used below.
        if (std::none_of(tops.begin(), tops.end(), [&](float top) { return std::abs(top - y) < 20.0f; })) {
            tops.push_back(y);
        }
    }
    return tops;
}

TEST(TextDrawerTest, WrapsAtSpacesAndBreaksAWordWiderThanTheBox) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::TextStyle2D style;
    style.fontSize = 30;
    style.wrap = true;
    const float twoWords = Engine::TextDrawer::Measure(atlas, "one two", 30).x;
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    };
    const Case cases[] = {
        {"one two three", twoWords + 1.0f, 2},
        {"one two three", 1000.0f, 1},
        {"one\ntwo three", twoWords + 1.0f, 3},  // each paragraph wraps on its own
        {"AAAAAAAAAAAAAAAA", Engine::TextDrawer::Measure(atlas, "AAAAAAAA", 30).x + 1.0f, 2},
        {"one  two", twoWords + 1.0f, 2},          // the second space keeps "one " on its line
        {" one two", twoWords + 1.0f, 1},          // a leading space is dropped at the start
        {"one two\r\nthree", 1000.0f, 2},         // carriage returns take no room
        {"", 100.0f, 0},
    };
    for (const Case& c : cases) {
        Engine::DrawList2D list;
        Engine::TextDrawer::Draw(list, atlas, c.text, {{0, 0}, {c.width, 400}}, style);
        EXPECT_EQ(LineTops(list).size(), c.lines) << c.text << " in " << c.width;
        for (const auto& v : list.vertices()) {
            EXPECT_LE(v.position.x, c.width + 2.0f) << c.text;
        }
    }
}

TEST(TextDrawerTest, FitShrinksTheTextIntoItsBoxAndClipCutsAtTheBox) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::TextStyle2D style;
    style.fontSize = 96;
    style.fit = true;
    const Engine::Box2D box{{100, 100}, {440, 120}};
    const int size = Engine::TextDrawer::FittedSize(atlas, "1234567890", box, style);
    EXPECT_LT(size, 96);
    EXPECT_GT(size, 60);
    // The size found must really fit when measured again, so the search and the layout agree on
    // the width.
    EXPECT_LE(Engine::TextDrawer::Measure(atlas, "1234567890", size).x, 440.0f);
    EXPECT_EQ(Engine::TextDrawer::FittedSize(atlas, "12", box, style), 96);  // fits already
    // 400 wide letters would need a far smaller size, but shrinking stops at 96 / 4 = 24 and the
    // text may then overflow.
    EXPECT_EQ(Engine::TextDrawer::FittedSize(atlas, std::string(400, 'W'), box, style), 24);  // a quarter at most

    Engine::DrawList2D list;
    Engine::TextDrawer::Draw(list, atlas, "1234567890", box, style);
    for (const auto& v : list.vertices()) {
        // The box spans x from 100 to 100 + 440 = 540. One pixel either way allows for rounding
        // and glyph edges.
        EXPECT_GE(v.position.x, 99.0f);
        EXPECT_LE(v.position.x, 541.0f);
    }

    // At the full size of 96 this text is wider than the box, as the smaller fitted size above
    // showed, so now it has to be cut instead.
    style.fit = false;
    style.clip = true;
    Engine::DrawList2D clipped;
    Engine::TextDrawer::Draw(clipped, atlas, "1234567890", box, style);
    ASSERT_FALSE(clipped.empty());
    // The box is given as corner and size, the clip rectangle as two corners: 100 + 440 = 540 and
    // 100 + 120 = 220.
    EXPECT_EQ(clipped.commands().front().clipRect, glm::vec4(100, 100, 540, 220));
    EXPECT_EQ(clipped.clipRect(), Engine::DrawList2D().clipRect());  // the list's clip comes back
}

}  // namespace
