// A clickable view: a press and release over it runs its click handler, then the pointer-click
// entries of the event trigger on the same object.
// Start with `onClick_set(handler)`; screen markup binds it by the handler's name.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class EventTrigger;

class UIButton : public Component {
public:
    using Handler = std::function<void()>;

    /// Name of the handler the markup bound (empty when none).
    const std::string& handlerName() const { return handlerName_; }
    void handlerName_set(std::string value) { handlerName_ = std::move(value); }
    void onClick_set(Handler handler) { onClick_ = std::move(handler); }
    bool interactable = true;

    /// The event trigger of this button's object, added with the first request.
    EventTrigger& trigger();
    /// Runs the handler, then the pointer-click entries.
    void Click();

private:
    std::string handlerName_;
    Handler onClick_;
};

}  // namespace Engine
