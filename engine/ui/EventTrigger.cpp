#include "engine/ui/EventTrigger.h"

namespace Engine {

void EventTrigger::AddEntry(EventTriggerType type, Action action) {
    triggers_.push_back({type, {std::move(action)}});
}

void EventTrigger::Fire(EventTriggerType type) {
    // Copy: an action may add entries.
    const std::vector<Entry> entries = triggers_;
    for (const Entry& entry : entries) {
        if (entry.eventID != type) {
            continue;
        }
        for (const Action& action : entry.callbacks) {
            if (action) {
                action();
            }
        }
    }
}

}  // namespace Engine
