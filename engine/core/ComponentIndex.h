// Every component of one type in a scene, kept as components come and go, so code that looks
// for them each frame (cameras, lights, renderers, canvases) neither searches the scene nor
// allocates. Get one from the scene: `scene.Index<Camera>().ForEach([](Camera& c) { ... })`.
// The order is the order `Scene::FindObjectsOfType` gives: objects by creation, then each
// object's components as attached.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ISceneListener.h"

namespace Engine {

/// The type-erased part the scene keeps.
class ComponentIndexBase : public ISceneListener {
public:
    /// Adds `component` when it is of the indexed type.
    virtual void Consider(Component& component) = 0;
};

template <class T>
class ComponentIndex final : public ComponentIndexBase {
public:
    /// Calls `visit(T&)` for each indexed component on an active object not waiting for
    /// destruction (all of them with `includeInactive`). Components added meanwhile are seen
    /// when they sort after the one visited.
    template <class Visit>
    void ForEach(Visit&& visit, bool includeInactive = false) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            T* item = entries_[i].item;
            const GameObject& owner = item->gameObject();
            if (includeInactive || (owner.activeInHierarchy() && !owner.destroyPending())) {
                visit(*item);
            }
        }
    }
    std::size_t size() const { return entries_.size(); }

    void Consider(Component& component) override {
        if (auto* typed = dynamic_cast<T*>(&component)) {
            const Entry entry{typed, typed->gameObject().creationNumber(), next_++};
            entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), entry);
        }
    }
    void OnComponentAdded(Component& component) override { Consider(component); }
    void OnComponentRemoving(Component& component) override {
        // Found among its object's entries, not by a walk of all: a level's end removes thousands.
        T* typed = dynamic_cast<T*>(&component);
        if (typed == nullptr) {
            return;
        }
        const std::uint64_t object = component.gameObject().creationNumber();
        auto at = std::lower_bound(entries_.begin(), entries_.end(), object,
                                   [](const Entry& entry, std::uint64_t number) { return entry.object < number; });
        for (; at != entries_.end() && at->object == object; ++at) {
            if (at->item == typed) {
                entries_.erase(at);
                return;
            }
        }
    }

private:
    struct Entry {
        T* item;
        std::uint64_t object;    // the owner's creation number
        std::uint64_t attached;  // order of attachment
        bool operator<(const Entry& other) const {
            return object != other.object ? object < other.object : attached < other.attached;
        }
    };
    std::vector<Entry> entries_;
    std::uint64_t next_ = 0;
};

}  // namespace Engine
