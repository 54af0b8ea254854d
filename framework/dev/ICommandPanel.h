// The developer console that lists commands as buttons and runs the one pressed.
// Start with `Show(true)`; the scene component `Details::CommandPanel` implements it.
#pragma once

namespace Quor::Dev {

class ICommandPanel {
public:
    virtual ~ICommandPanel() = default;
    /// Whether the panel is shown.
    virtual bool isVisible() const = 0;
    /// Shows (refreshing the marked commands) or hides the panel.
    virtual void Show(bool show) = 0;
};

}  // namespace Quor::Dev
