/*
 * Keeps a button's event entries in the order added, numbers them from 1 and runs the actions of
 * those that match a fired event.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace Engine {

int EventTrigger::AddEntry(EventTriggerType type, Action action) {
    triggers_.push_back({type, {std::move(action)}, ++lastId_});
    return lastId_;
}

bool EventTrigger::RemoveEntry(int id) {
    return std::erase_if(triggers_, [id](const Entry& entry) { return entry.id == id; }) > 0;
}

void EventTrigger::Fire(EventTriggerType type) {
    // Copy: an action may add or remove entries.
    const std::vector<Entry> entries = triggers_;
    for (const Entry& entry : entries) {
        // Looks in the live list, not the copy, so an entry removed by an earlier action is
        // skipped; one added meanwhile waits for the next Fire.
        const bool present = std::any_of(triggers_.begin(), triggers_.end(), [&](const Entry& e) { return e.id == entry.id; });
        if (entry.eventID != type || !present) {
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
