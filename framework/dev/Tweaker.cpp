/*
 * Tests the tweaks in name order, the order of the map, running each action right after its
 * condition, so an earlier action can change what a later condition sees.
 */
#include "framework/dev/Tweaker.h"

namespace Quor::Dev {

void Tweaker::Register(const std::string& name, Base::Predicate condition, std::function<void()> action) {
    if (!tweaks_.emplace(name, TweakNode{std::move(condition), std::move(action)}).second) {
        Engine::Log::Warning("Tweaker", "same name: {0}", name);
    }
}

void Tweaker::Unregister(const std::string& name) { tweaks_.erase(name); }

void Tweaker::LateUpdate() {
    for (const auto& [name, tweak] : tweaks_) {
        if (tweak.condition && tweak.condition() && tweak.action) {
            tweak.action();
        }
    }
}

}  // namespace Quor::Dev
