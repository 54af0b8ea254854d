#include "engine/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace Engine {
namespace {

constexpr const char* kTag = "Window";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";
// A window smaller than this cannot be played or grabbed again; larger than any display is a
// damaged value.
constexpr int kSmallest = 120;
constexpr int kLargest = 16384;
// How much of a title bar must stay on a display for the window to be moved back.
constexpr int kGrabPoints = 40;

}  // namespace

DesktopRect WindowPlacement::FitPortrait(const DesktopRect& usable) {
    const float margin = std::round(usable.height * kMarginFraction);
    int height = static_cast<int>(usable.height - 2.0f * margin);
    int width = height * 9 / 16;
    const int widest = static_cast<int>(usable.width - 2.0f * margin);
    if (width > widest) {
        width = widest;
        height = width * 16 / 9;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

bool WindowPlacement::Reachable(const DesktopRect& rect, std::span<const DesktopRect> displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const DesktopRect& display) {
        const int left = std::max(rect.x, display.x);
        const int right = std::min(rect.x + rect.width, display.x + display.width);
        return right - left >= kGrabPoints && rect.y >= display.y && rect.y < display.y + display.height - kGrabPoints;
    });
}

std::optional<WindowPlacement> WindowPlacement::Load(const StoredSettings& settings) {
    if (!settings.HasKey(kWidth) || !settings.HasKey(kHeight)) {
        return std::nullopt;
    }
    for (const char* key : {kWidth, kHeight}) {
        const int value = settings.GetInt(key, 0);
        if (value < kSmallest || value > kLargest) {
            Log::Warning(kTag, "stored {0} {1} is not a window size ({2} to {3}); the window fits the display instead",
                         key, value, kSmallest, kLargest);
            return std::nullopt;
        }
    }
    WindowPlacement placement;
    placement.rect = {settings.GetInt(kX, 0), settings.GetInt(kY, 0), settings.GetInt(kWidth, 0),
                      settings.GetInt(kHeight, 0)};
    placement.fullscreen = settings.GetInt(kFullscreen, 0) != 0;
    return placement;
}

void WindowPlacement::Keep(StoredSettings& settings, const WindowPlacement& placement) {
    settings.SetInt(kX, placement.rect.x);
    settings.SetInt(kY, placement.rect.y);
    settings.SetInt(kWidth, placement.rect.width);
    settings.SetInt(kHeight, placement.rect.height);
    settings.SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

}  // namespace Engine
