#include "engine/debuggui/DebugGuiFonts.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

namespace {

void AddFont(ImFontAtlas& atlas, const std::string& file, float size, const ImWchar* ranges, bool merge) {
    ImFontConfig config;
    config.MergeMode = merge;
    config.SizePixels = size;
    // Each size is drawn at the size it was built for, on whole pixels: oversampling would only
    // triple the rasterising of every rebuild.
    config.OversampleH = 1;
    config.PixelSnapH = true;
    if (atlas.AddFontFromFileTTF(file.c_str(), size, &config, ranges) == nullptr) {
        throw std::runtime_error(file + ": the debug GUI could not load this font");
    }
}

}  // namespace

DebugGuiFonts& DebugGuiFonts::Shared() {
    static DebugGuiFonts fonts;
    return fonts;
}

DebugGuiFonts::DebugGuiFonts() : textFile_(FontLibrary::TextFont().string()) {
    Build();
}

const std::string& DebugGuiFonts::HangulFile() {
    if (!hangulFile_) {
        const auto found = FontLibrary::FindInstalled(FontLibrary::kHangulFamily);
        hangulFile_ = found ? found->string() : std::string();
    }
    return *hangulFile_;
}

DebugGuiFonts::Choice DebugGuiFonts::For(float pixels, std::string_view text) {
    ImFont* base = atlas_.Fonts[0];
    const int size = GlyphAtlas::RoundedSize(static_cast<int>(std::lround(pixels)));
    used_.insert(size);
    const auto found = sized_.find(size);
    bool complete = found != sized_.end();
    for (char32_t c : DecodeUtf8(text)) {
        // Control characters such as a newline, characters beyond 16 bits and those found in
        // neither font are passed over; counting them as missing would ask for a rebuild again and
        // again.
        if (c < 0x20 || c > 0xFFFF || absent_.count(static_cast<ImWchar>(c)) != 0) {
            continue;
        }
        const auto glyph = static_cast<ImWchar>(c);
        if (needed_.insert(glyph).second) {
            complete = false;
        } else if (complete && found->second->FindGlyphNoFallback(glyph) == nullptr) {
            complete = false;
        }
    }
    if (complete) {
        return {found->second, 1.0f};
    }
    dirty_ = true;
    // The scale uses the unrounded height: 27 pixels give 27 / 18 = 1.5.
    return {base, pixels / kBaseFontSize};
}

void DebugGuiFonts::Rebuild() {
    if (!dirty_) {
        return;
    }
    // This destroys the texture of the rebuild before, so a draw list may outlive one rebuild but
    // not two.
    retired_ = std::move(texture_);
    Build();
}

void DebugGuiFonts::Build() {
    atlas_.Clear();
    sized_.clear();

    // Only printable ASCII and the characters asked for are drawn into the atlas: every Hangul
    // syllable at every size would cost a quarter of a second at each rebuild, and even all of
    // Latin-1 at every size makes a rebuild last longer than a frame.
    ranges_ = {0x20, 0x7E};
    for (ImWchar c : needed_) {
        ranges_.push_back(c);
        ranges_.push_back(c);
    }
    ranges_.push_back(0);
    const bool beyondLatin1 = !needed_.empty() && *needed_.rbegin() > 0xFF;
    const std::string& hangul = beyondLatin1 ? HangulFile() : std::string();
    auto addSize = [&](float size) {
        AddFont(atlas_, textFile_, size, ranges_.data(), false);
        if (!hangul.empty()) {
            AddFont(atlas_, hangul, size, ranges_.data(), true);
        }
    };
    addSize(kBaseFontSize);
    std::vector<int> sizes;
    for (int size : used_) {
        addSize(static_cast<float>(size));
        sizes.push_back(size);
    }
    atlas_.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_.GetTexDataAsRGBA32(&pixels, &width, &height);
    texture_ = std::make_unique<UiTexture>(width, height);
    std::copy(pixels, pixels + static_cast<std::size_t>(width) * height * 4, texture_->pixels().begin());
    atlas_.ClearTexData();
    atlas_.SetTexID(static_cast<ImTextureID>(texture_.get()));

    // Fonts follow the base font in the order added (merged ones add no font of their own).
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sized_[sizes[i]] = atlas_.Fonts[static_cast<int>(i) + 1];
    }
    for (ImWchar c : needed_) {
        if (atlas_.Fonts[0]->FindGlyphNoFallback(c) == nullptr) {
            absent_.insert(c);
        }
    }
    used_.clear();
    dirty_ = false;
}

std::vector<int> DebugGuiFonts::sizes() const {
    std::vector<int> out;
    for (const auto& [size, font] : sized_) {
        out.push_back(size);
    }
    return out;
}

}  // namespace Engine
