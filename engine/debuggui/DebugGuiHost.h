// Runs a debug GUI frame around the behaviours' `OnGUI` of every engine frame: the frame opens
// before `OnGUI` with the input of `inputSource`, and closes after it, keeping the draw list
// for the renderer. A press of the primary pointer on a control the last frame drew is taken
// from the game at the frame's start. Start with `DebugGuiHost host(runtime)`, which reads the engine's input,
// and give `lastDrawList()` to the window host as an overlay.
#pragma once

#include <functional>

#include "engine/core/FrameHook.h"
#include "engine/debuggui/DebugGui.h"

namespace Engine {

class DebugGuiHost {
public:
    using InputSource = std::function<DebugGuiInput()>;

    /// Without a source the frame reads the engine's input (`DebugGuiInputReader::ReadCurrent`).
    explicit DebugGuiHost(Runtime& runtime, InputSource inputSource = {});
    DebugGuiHost(const DebugGuiHost&) = delete;
    DebugGuiHost& operator=(const DebugGuiHost&) = delete;

    DebugGui& gui() { return gui_; }
    /// What the last frame drew.
    const DrawList2D& lastDrawList() const { return lastDrawList_; }

private:
    Runtime& runtime_;
    InputSource inputSource_;
    DebugGui gui_;
    DrawList2D lastDrawList_;
    FrameHook takeHook_;
    FrameHook beginHook_;
    FrameHook endHook_;
};

}  // namespace Engine
