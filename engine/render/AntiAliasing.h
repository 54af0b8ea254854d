// How smooth the 3-D scene's edges are drawn: samples per pixel of the target the scene is drawn
// into before the screens go over it. A GPU takes 4 samples at little cost; a renderer that
// rasterises on the CPU (Mesa's llvmpipe, softpipe, swrast) pays for every sample in frame
// time, so by default it draws one. The choice needs the context's GL_RENDERER string, so it is
// made after the window opens (`GlRenderer` draws into a multisampled framebuffer of its own).
// Start with `AntiAliasing::Load(storedSettings)` (the player's "antiAliasing" setting) or
// `Parse(text)`, then `SamplesFor(renderer, maxSamples)`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class StoredSettings;

class AntiAliasing {
public:
    /// The names a setting may hold, as `Parse` reads them.
    static constexpr const char* kNames = "auto, off, 2x, 4x, 8x";
    /// Samples on a GPU and on a CPU rasteriser when the setting is "auto".
    static constexpr int kGpuSamples = 4;
    static constexpr int kSoftwareSamples = 1;

    /// "auto" (chosen by the renderer) unless a number of samples is asked for.
    AntiAliasing() = default;
    /// "auto", "off" (one sample), "2x", "4x" or "8x"; std::invalid_argument quoting `text` and
    /// naming the accepted ones otherwise.
    static AntiAliasing Parse(std::string_view text);
    /// The stored settings' key the player sets it under.
    static constexpr const char* kSettingKey = "antiAliasing";
    /// The setting under `kSettingKey`; "auto" when it is absent, or when its value is none of
    /// `kNames`: that is refused with a warning naming the file, the key and the value, and
    /// left in the store as it was.
    static AntiAliasing Load(const StoredSettings& settings);
    /// Whether a GL_RENDERER string names a renderer that rasterises on the CPU.
    static bool SoftwareRenderer(std::string_view renderer);

    /// Samples per pixel for a context naming itself `renderer` that allows at most
    /// `maxSamples` (GL_MAX_SAMPLES): 1 means a plain target.
    int SamplesFor(std::string_view renderer, int maxSamples) const;
    /// As `Parse` reads it.
    std::string name() const;
    bool operator==(const AntiAliasing&) const = default;

private:
    explicit AntiAliasing(int samples) : asked_(samples) {}
    std::optional<int> asked_;  // none: by the renderer
};

}  // namespace Engine
