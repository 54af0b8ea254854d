// Where a desktop window stands and how large it is, and how the first window is sized to fit
// the display. Start with `WindowPlacement::FitPortrait(usableArea)` for a first window, and
// `WindowPlacement::Load` / `Keep` to remember the player's window between runs.
#pragma once

#include <optional>
#include <span>

namespace Engine {

class StoredSettings;

/// A rectangle in window points of the desktop (origin top left, as displays report them).
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DesktopRect&) const = default;
};

struct WindowPlacement {
    /// The windowed rectangle (the one fullscreen returns to).
    DesktopRect rect;
    bool fullscreen = false;

    /// Part of the usable area's height left free above and below a fitted window (its title
    /// bar and a little air).
    static constexpr float kMarginFraction = 0.06f;

    /// The largest 9:16 portrait window that fits `usable` (a display's area without panels)
    /// with a margin, centred in it.
    static DesktopRect FitPortrait(const DesktopRect& usable);
    /// Whether enough of `rect`'s top (its title bar) lies on one of `displays` to grab it.
    static bool Reachable(const DesktopRect& rect, std::span<const DesktopRect> displays);

    /// The placement remembered in `settings`, or none when none was kept. A kept size that no
    /// window can have is dropped with a warning naming the key and value.
    static std::optional<WindowPlacement> Load(const StoredSettings& settings);
    /// Remembers `placement` in `settings` (saved with the store's next `Save`).
    static void Keep(StoredSettings& settings, const WindowPlacement& placement);
};

}  // namespace Engine
