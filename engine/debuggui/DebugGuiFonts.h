// The debug GUI's fonts, shared by every GUI context: the game's text font with an installed
// NanumGothic's Hangul merged in (without it Hangul draws as boxes), rasterised at the pixel
// sizes the GUI draws so small text stays sharp. Start with
// `DebugGuiFonts::Shared().For(pixels, text)` inside a frame and `Rebuild()` between frames.
//
// Every font holds printable ASCII and the characters asked for so far; sizes and characters asked for
// are built at the next `Rebuild`. Until then `For` answers with the base font scaled, and a
// character met for the first time shows one frame late.
#pragma once

#include <imgui.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/debuggui/DebugGuiTypes.h"

namespace Engine {

class UiTexture;

class DebugGuiFonts {
public:
    /// Size of the base font, in pixels.
    static constexpr float kBaseFontSize = kDebugGuiBaseFontSize;

    /// Built on first use; std::runtime_error when a font file cannot be loaded.
    static DebugGuiFonts& Shared();

    struct Choice {
        ImFont* font;
        float scale;  ///< the window font scale that draws `font` at the asked size
    };
    /// The font for `text` drawn `pixels` high; asks for that size and those characters at
    /// the next `Rebuild` when they are missing.
    Choice For(float pixels, std::string_view text);
    /// Builds the atlas anew when sizes or characters were asked for (only between frames of
    /// every GUI context). Sizes not asked for since the last rebuild are dropped.
    void Rebuild();

    ImFontAtlas& atlas() { return atlas_; }
    const UiTexture& texture() const { return *texture_; }
    /// The pixel sizes built beside the base font.
    std::vector<int> sizes() const;

private:
    DebugGuiFonts();
    void Build();

    /// The installed Hangul font, empty when there is none; looked up (starting fontconfig)
    /// only once a character beyond Latin-1 is asked for (see `Build`).
    const std::string& HangulFile();

    const std::string textFile_;
    std::optional<std::string> hangulFile_;
    ImFontAtlas atlas_;
    std::unique_ptr<UiTexture> texture_;
    std::unique_ptr<UiTexture> retired_;  // drawn by lists made before the last rebuild
    std::map<int, ImFont*> sized_;
    std::set<int> used_;          // sizes asked for since the last rebuild
    std::set<ImWchar> needed_;    // characters the sized fonts hold (or were asked for)
    std::set<ImWchar> absent_;    // asked for, but neither font has them
    std::vector<ImWchar> ranges_;
    bool dirty_ = false;
};

}  // namespace Engine
