#include "engine/render/AntiAliasing.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace Engine {
namespace {

struct Named {
    std::string_view name;
    int samples;
};
constexpr std::array<Named, 4> kAsked{{{"off", 1}, {"2x", 2}, {"4x", 4}, {"8x", 8}}};

// What Mesa's CPU rasterisers put in GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer" of the old swrast).
constexpr std::array<std::string_view, 4> kSoftwareNames{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

}  // namespace

AntiAliasing AntiAliasing::Parse(std::string_view text) {
    if (text == "auto") {
        return AntiAliasing();
    }
    for (const Named& named : kAsked) {
        if (text == named.name) {
            return AntiAliasing(named.samples);
        }
    }
    throw std::invalid_argument("anti-aliasing '" + std::string(text) + "' is none of " + kNames);
}

AntiAliasing AntiAliasing::Load(const StoredSettings& settings) {
    if (!settings.HasKey(kSettingKey)) {
        return {};
    }
    // A number is no name of ours either: it is quoted as it stands.
    constexpr const char* kNotText = "\x01";
    std::string text = settings.GetString(kSettingKey, kNotText);
    if (text == kNotText) {
        text = fmt::format("{0}", settings.GetFloat(kSettingKey, static_cast<float>(settings.GetInt(kSettingKey))));
    }
    try {
        return Parse(text);
    } catch (const std::invalid_argument& error) {
        Log::Warning("Window", "{0}: {1} {2}; the renderer chooses instead (auto)", settings.name(), kSettingKey,
                     error.what());
        return {};
    }
}

bool AntiAliasing::SoftwareRenderer(std::string_view renderer) {
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](std::string_view name) { return renderer.find(name) != std::string_view::npos; });
}

int AntiAliasing::SamplesFor(std::string_view renderer, int maxSamples) const {
    const int wanted = asked_.value_or(SoftwareRenderer(renderer) ? kSoftwareSamples : kGpuSamples);
    return std::clamp(wanted, 1, std::max(maxSamples, 1));
}

std::string AntiAliasing::name() const {
    for (const Named& named : kAsked) {
        if (asked_ == named.samples) {
            return std::string(named.name);
        }
    }
    return "auto";
}

}  // namespace Engine
