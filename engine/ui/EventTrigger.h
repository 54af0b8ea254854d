// The list of pointer event entries of a view: each entry names an event and the actions it
// runs. Every button carries one, so code can add actions at run time (the click sound) and
// take them out again (a screen shown twice must not play it twice).
// Start with `int id = AddEntry(EventTriggerType::PointerClick, action)`, later `RemoveEntry(id)`.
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
        int id = 0;  ///< what `AddEntry` returned, never 0
    };

    /// Appends an entry for `type` running `action`; returns its id for `RemoveEntry`.
    int AddEntry(EventTriggerType type, Action action);
    /// Takes the entry out (also from a running `Fire`: it does not run later in it); false
    /// when no entry has that id.
    bool RemoveEntry(int id);
    const std::vector<Entry>& triggers() const { return triggers_; }
    /// Runs every action of every entry of `type`, in the order added.
    void Fire(EventTriggerType type);

private:
    std::vector<Entry> triggers_;
    int lastId_ = 0;
};

}  // namespace Engine
