// The game's own content of the developer panel: what `DevPanel` draws once it is open.
// Start by implementing `OnGUIRender` in the game's overlay and handing it to `DevPanel`.
#pragma once

namespace Quor::Dev {

class IGameDevPanel {
public:
    virtual ~IGameDevPanel() = default;
    /// Draws the game's developer content in the current (scaled) debug GUI layout.
    virtual void OnGUIRender() = 0;
};

}  // namespace Quor::Dev
