#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace Engine {

void UIButton::OnAttached() {
    if (gameObject().GetComponent<EventTrigger>() == nullptr) {
        gameObject().AddComponent<EventTrigger>();
    }
}

EventTrigger& UIButton::trigger() const { return *gameObject().GetComponent<EventTrigger>(); }

void UIButton::Click() {
    if (onClick_) {
        onClick_();
    }
    trigger().Fire(EventTriggerType::PointerClick);
}

}  // namespace Engine
