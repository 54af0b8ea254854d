#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/text/FontLibrary.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so smooth sampling never bleeds

// Empty pixels are white with no coverage: smooth sampling at a glyph's edge blends towards
// the glyph's own white, never towards black.
std::unique_ptr<UiTexture> BlankPage(int size) {
    auto texture = std::make_unique<UiTexture>(size, size);
    auto& pixels = texture->pixels();
    const std::size_t row = static_cast<std::size_t>(size) * 4;
    for (std::size_t i = 0; i < row; i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    }
    // Row by row: a page is a few megabytes, filled at every new page.
    for (std::size_t at = row; at < pixels.size(); at += row) {
        std::memcpy(pixels.data() + at, pixels.data(), row);
    }
    return texture;
}
}  // namespace

GlyphAtlas::GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts, int pageSize, FallbackFont fallback)
    : fonts_(std::move(fonts)), fallback_(std::move(fallback)), pageSize_(pageSize) {
    if (fonts_.empty() || std::find(fonts_.begin(), fonts_.end(), nullptr) != fonts_.end()) {
        throw std::invalid_argument("fonts");
    }
    if (pageSize_ < kMaxPixelSize + 2 * kPadding) {
        throw std::invalid_argument("pageSize");
    }
}

GlyphAtlas& GlyphAtlas::Default() {
    // Finding the Hangul font starts fontconfig, which costs more than the rest of a start:
    // only a Hangul text pays for it.
    static GlyphAtlas atlas({Font::Open(FontLibrary::TextFont())}, 1024, []() -> std::shared_ptr<Font> {
        const auto hangul = FontLibrary::FindInstalled(FontLibrary::kHangulFamily);
        return hangul ? Font::Open(*hangul) : nullptr;
    });
    return atlas;
}

int GlyphAtlas::RoundedSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The step is an eighth of the largest power of two not above the size. For 100 that is 64, so
    // the step is 8 and (100 + 4) / 8 * 8 gives 104; for 12 the step is 1 and the size stays.
    // Rounding a rounded size changes nothing, which lets callers pass either.
    const int octave = std::bit_floor(static_cast<unsigned>(pixelSize));
    const int step = std::max(1, octave / 8);
    return std::min(kMaxPixelSize, (pixelSize + step / 2) / step * step);
}

const AtlasGlyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    pixelSize = RoundedSize(pixelSize);
    const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        for (Page& page : pages_) {
            if (page.texture.get() == found->second.page) {
                page.idleTrims = 0;
            }
        }
        return found->second;
    }
    AtlasGlyph glyph;
    glyph.missing = true;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i]->HasGlyph(codePoint)) {
            glyph.fontIndex = static_cast<int>(i);
            glyph.missing = false;
            break;
        }
        if (i + 1 == fonts_.size() && fallback_) {
            if (auto font = std::exchange(fallback_, {})()) {
                fonts_.push_back(std::move(font));
            }
        }
    }
    const GlyphBitmap bitmap = fonts_[static_cast<std::size_t>(glyph.fontIndex)]->Render(codePoint, pixelSize);
    glyph.size = glm::min(bitmap.size, glm::ivec2(pageSize_ - 2 * kPadding));
    glyph.bearing = bitmap.bearing;
    glyph.advance = bitmap.advance;
    if (glyph.size.x > 0 && glyph.size.y > 0) {
        glm::ivec2 at;
        UiTexture& texture = *PageFor(glyph.size, at).texture;
        auto& pixels = texture.pixels();
        for (int y = 0; y < glyph.size.y; ++y) {
            for (int x = 0; x < glyph.size.x; ++x) {
                const std::size_t offset = (static_cast<std::size_t>(at.y + y) * pageSize_ + at.x + x) * 4;
                pixels[offset + 3] = bitmap.coverage[static_cast<std::size_t>(y * bitmap.size.x + x)];
            }
        }
        texture.Touch();
        glyph.page = &texture;
        glyph.uvMin = glm::vec2(at) / static_cast<float>(pageSize_);
        glyph.uvMax = glm::vec2(at + glyph.size) / static_cast<float>(pageSize_);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

GlyphAtlas::Page& GlyphAtlas::PageFor(const glm::ivec2& size, glm::ivec2& at) {
    // On a 1024 page with the pen at x = 1020, a glyph 10 wide would need 1031, so a new shelf
    // starts below the tallest glyph of the current one. The page check must follow, since the new
    // shelf may no longer fit in height.
    if (!pages_.empty() && pen_.x + size.x + kPadding > pageSize_) {
        pen_ = {kPadding, pen_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    if (pages_.empty() || pen_.y + size.y + kPadding > pageSize_) {
        pages_.push_back({BlankPage(pageSize_), 0});
        pen_ = {kPadding, kPadding};
        shelfHeight_ = 0;
    }
    at = pen_;
    pen_.x += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    Page& page = pages_.back();
    page.idleTrims = 0;
    return page;
}

void GlyphAtlas::Trim() {
    const UiTexture* filling = pages_.empty() ? nullptr : pages_.back().texture.get();
    for (Page& page : pages_) {
        ++page.idleTrims;
    }
    // Glyphs go before their pages, because the test looks up each glyph's page in pages_. Glyphs
    // without a page, such as spaces, are kept.
    std::erase_if(glyphs_, [&](const auto& entry) {
        const UiTexture* page = entry.second.page;
        return page != nullptr && std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) {
                   return p.texture.get() == page && p.idleTrims > kKeepUnusedPages;
               });
    });
    std::erase_if(pages_, [](const Page& page) { return page.idleTrims > kKeepUnusedPages; });
    // Only the last page has a pen position. If it was dropped, the old pen would point into an
    // earlier page that is already filled, so it is set where no glyph fits.
    if (pages_.empty() || pages_.back().texture.get() != filling) {
        pen_ = {kPadding, pageSize_};  // the page being filled went: the next glyph opens a new one
    }
}

std::vector<std::uint8_t> GlyphAtlas::Coverage(const AtlasGlyph& glyph) const {
    std::vector<std::uint8_t> out;
    if (glyph.page == nullptr) {
        return out;
    }
    // Turns the texture coordinates back into the pixel position; rounding matters because a
    // product such as 36.9999 would otherwise be cut to 36.
    const glm::ivec2 at(glm::round(glyph.uvMin * static_cast<float>(pageSize_)));
    for (int y = 0; y < glyph.size.y; ++y) {
        for (int x = 0; x < glyph.size.x; ++x) {
            out.push_back(glyph.page->pixels()[(static_cast<std::size_t>(at.y + y) * pageSize_ + at.x + x) * 4 + 3]);
        }
    }
    return out;
}

}  // namespace Engine
