// How a window is opened: title, icon, size in window points, fullscreen, vsync.
// Start with the defaults; `SdlWindow` reads them once when it opens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/window/WindowPlacement.h"

namespace Engine {

struct WindowSettings {
    std::string title = "Ringfall";
    /// Window size in window points (a high-DPI display gives more pixels).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// A shown window takes the largest portrait shape that fits the display's usable area
    /// instead of `width` x `height` (a player's first window).
    bool fitToDisplay = false;
    /// Where the window stood when it was last closed (desktop points); used instead of the
    /// size above while its title bar is still on a display.
    std::optional<DesktopRect> rect;
    bool resizable = true;
    /// Wait for the display's refresh when swapping, where the driver allows it.
    bool vsync = true;
    /// Open without showing (screenshots and benchmarks).
    bool hidden = false;
    /// The window's icon (RGBA); none keeps the system's.
    std::shared_ptr<const Image> icon;
};

}  // namespace Engine
