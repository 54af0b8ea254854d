#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/FontLibrary.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so smooth sampling never bleeds
}

GlyphAtlas::GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts, int width)
    : fonts_(std::move(fonts)), texture_(width, 256) {
    if (fonts_.empty() || std::find(fonts_.begin(), fonts_.end(), nullptr) != fonts_.end()) {
        throw std::invalid_argument("fonts");
    }
}

GlyphAtlas& GlyphAtlas::Default() {
    static GlyphAtlas atlas({Font::Open(FontLibrary::Find(FontLibrary::kTextFamily)),
                             Font::Open(FontLibrary::Find(FontLibrary::kHangulFamily))});
    return atlas;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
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
    }
    const GlyphBitmap bitmap = fonts_[static_cast<std::size_t>(glyph.fontIndex)]->Render(codePoint, pixelSize);
    glyph.size = bitmap.size;
    glyph.bearing = bitmap.bearing;
    glyph.advance = bitmap.advance;
    if (bitmap.size.x > 0 && bitmap.size.y > 0) {
        const glm::ivec2 at = Place(bitmap.size);
        auto& pixels = texture_.pixels();
        for (int y = 0; y < bitmap.size.y; ++y) {
            for (int x = 0; x < bitmap.size.x; ++x) {
                const std::size_t offset = (static_cast<std::size_t>(at.y + y) * texture_.width() + at.x + x) * 4;
                pixels[offset + 0] = 255;
                pixels[offset + 1] = 255;
                pixels[offset + 2] = 255;
                pixels[offset + 3] = bitmap.coverage[static_cast<std::size_t>(y * bitmap.size.x + x)];
            }
        }
        texture_.Touch();
        const glm::vec2 extent(texture_.width(), texture_.height());
        glyph.uvMin = glm::vec2(at) / extent;
        glyph.uvMax = glm::vec2(at + bitmap.size) / extent;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

glm::ivec2 GlyphAtlas::Place(const glm::ivec2& size) {
    if (size.x + 2 * kPadding > texture_.width()) {
        throw std::invalid_argument("glyph wider than the atlas");
    }
    if (pen_.x + size.x + kPadding > texture_.width()) {
        pen_ = {kPadding, pen_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    if (pen_.y + size.y + kPadding > texture_.height()) {
        const int oldHeight = texture_.height();
        texture_.GrowHeight(std::max(oldHeight * 2, pen_.y + size.y + kPadding));
        // uvs of glyphs placed so far shrink with the taller texture
        const float ratio = static_cast<float>(oldHeight) / static_cast<float>(texture_.height());
        for (auto& [key, glyph] : glyphs_) {
            glyph.uvMin.y *= ratio;
            glyph.uvMax.y *= ratio;
        }
    }
    const glm::ivec2 at = pen_;
    pen_.x += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return at;
}

std::vector<std::uint8_t> GlyphAtlas::Coverage(const AtlasGlyph& glyph) const {
    std::vector<std::uint8_t> out;
    const glm::ivec2 at(glm::round(glyph.uvMin * glm::vec2(texture_.width(), texture_.height())));
    for (int y = 0; y < glyph.size.y; ++y) {
        for (int x = 0; x < glyph.size.x; ++x) {
            out.push_back(texture_.pixels()[(static_cast<std::size_t>(at.y + y) * texture_.width() + at.x + x) * 4 + 3]);
        }
    }
    return out;
}

}  // namespace Engine
