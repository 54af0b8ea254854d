// How a window is opened: title, icon, size in window points, fullscreen, vsync.
// Start with the defaults; `SdlWindow` reads them once when it opens.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace Engine {

struct WindowSettings {
    std::string title = "Ringfall";
    /// Window size in window points (a high-DPI display gives more pixels).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    /// Wait for the display's refresh when swapping, where the driver allows it.
    bool vsync = true;
    /// Open without showing (screenshots and benchmarks).
    bool hidden = false;
    /// The window's icon (RGBA); none keeps the system's.
    std::shared_ptr<const Image> icon;
};

}  // namespace Engine
