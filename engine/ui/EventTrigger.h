// The list of pointer event entries of a view: each entry names an event and the actions it
// runs. Every button carries one, so code can add actions at run time (the click sound).
// Start with `AddEntry(EventTriggerType::PointerClick, action)`.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

class EventTrigger : public Component {
public:
    using Action = std::function<void()>;
    struct Entry {
        EventTriggerType eventID;
        std::vector<Action> callbacks;
    };

    /// Appends an entry for `type` running `action`.
    void AddEntry(EventTriggerType type, Action action);
    const std::vector<Entry>& triggers() const { return triggers_; }
    /// Runs every action of every entry of `type`, in the order added.
    void Fire(EventTriggerType type);

private:
    std::vector<Entry> triggers_;
};

}  // namespace Engine
