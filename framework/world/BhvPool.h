// Keeps made behaviours for reuse: idle items are switched off, handed-out ones switched on.
// Start with `Preserve(count)` and `Get()` / `Return(t)` (or `ReclaimHidden()` for items that
// switch themselves off when done); an empty pool with a factory doubles.
//
//   BhvPool<Spark> sparks([&] { return factory.Create<Spark>("Spark"); });
//   sparks.Preserve(4);
//   Spark* s = sparks.Get();  ...  sparks.Return(s);
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/log/Log.h"
#include "framework/base/TypeName.h"
#include "framework/world/BaseBehaviour.h"

namespace Quor::World {

template <class T>
class BhvPool {
    static_assert(std::is_base_of_v<BaseBehaviour, T>, "BhvPool holds behaviours");

public:
    /// Makes one new item; may hand back none.
    using Factory = std::function<T*()>;

    /// Empty lists; without a factory the pool only holds what is given to it.
    explicit BhvPool(Factory factory = nullptr) : factory_(std::move(factory)) {}

    /// Switches `t`'s object off and keeps it idle; nothing for none.
    void Preserve(T* t) {
        if (!t) {
            return;
        }
        t->gameObject().SetActive(false);
        inactives_.emplace_back(t);
    }

    /// Makes `count` new items with the factory and keeps them idle. Without a factory it logs
    /// the not-implemented warning and changes nothing.
    void Preserve(int count) {
        if (!factory_) {
            Engine::Log::Warning("NotInplemented");
            return;
        }
        for (int i = 0; i < count; ++i) {
            Preserve(factory_());
        }
    }

    /// The idle item kept last, switched on, or none. An empty pool logs
    /// "BhvPool<T> is Empty : n" and, with a factory, grows by as many items as are handed out
    /// (one when none are), so it doubles.
    T* Get() {
        ForgetDestroyed();
        if (inactives_.empty()) {
            Engine::Log::Info("BhvPool", "BhvPool<{0}> is Empty : {1}", Base::FullTypeName<T>(), actives_.size());
            if (!factory_) {
                return nullptr;
            }
            Preserve(std::max(1, static_cast<int>(actives_.size())));
            ForgetDestroyed();
            if (inactives_.empty()) {
                return nullptr;  // the factory made nothing usable
            }
        }
        T* item = inactives_.back().get();
        inactives_.pop_back();
        actives_.emplace_back(item);
        item->gameObject().SetActive(true);
        return item;
    }

    /// Switches `t`'s object off, takes it out of the handed-out list (if there) and keeps it
    /// idle; nothing for none.
    void Return(T* t) {
        if (!t) {
            return;
        }
        t->gameObject().SetActive(false);
        auto found = std::find_if(actives_.begin(), actives_.end(), [t](const auto& ref) { return ref.get() == t; });
        if (found != actives_.end()) {
            actives_.erase(found);
        }
        inactives_.emplace_back(t);
    }

    /// Takes back the handed-out items whose objects were switched off, for items that hide
    /// themselves when they are done (a floating text at the end of its life).
    void ReclaimHidden() {
        for (std::size_t i = actives_.size(); i-- > 0;) {
            T* item = actives_[i].get();
            if (item != nullptr && !item->gameObject().activeSelf()) {
                actives_.erase(actives_.begin() + static_cast<std::ptrdiff_t>(i));
                inactives_.emplace_back(item);
            }
        }
    }

    /// Destroys every item (handed-out ones first) with `DestroySelf()` and empties the pool.
    void Clear() {
        for (auto* list : {&actives_, &inactives_}) {
            for (const auto& ref : *list) {
                if (T* item = ref.get()) {
                    item->DestroySelf();
                }
            }
        }
        actives_.clear();
        inactives_.clear();
    }

    /// Handed-out items in hand-out order, and idle ones (the last is handed out next). Items
    /// destroyed elsewhere read as none until the pool next forgets them.
    const std::vector<Engine::WeakRef<T>>& actives() const { return actives_; }
    const std::vector<Engine::WeakRef<T>>& inactives() const { return inactives_; }

private:
    /// Items whose objects were destroyed elsewhere (a world reset), or are marked to go at the
    /// end of this frame, can never be handed out.
    void ForgetDestroyed() {
        auto dead = [](const Engine::WeakRef<T>& ref) {
            return ref.get() == nullptr || ref->gameObject().destroyPending();
        };
        std::erase_if(actives_, dead);
        std::erase_if(inactives_, dead);
    }

    Factory factory_;
    std::vector<Engine::WeakRef<T>> actives_;
    std::vector<Engine::WeakRef<T>> inactives_;
};

}  // namespace Quor::World
