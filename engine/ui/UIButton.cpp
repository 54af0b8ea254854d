#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace Engine {

// Looked up (or added) on request, so a copied button finds the copied trigger.
EventTrigger& UIButton::trigger() {
    if (EventTrigger* existing = gameObject().GetComponent<EventTrigger>()) {
        return *existing;
    }
    return gameObject().AddComponent<EventTrigger>();
}

void UIButton::Click() {
    if (onClick_) {
        onClick_();
    }
    trigger().Fire(EventTriggerType::PointerClick);
}

}  // namespace Engine
