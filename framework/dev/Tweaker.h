// The tweaks registry: named pairs of a condition and an action; once per frame, after every
// frame update, each action whose condition holds runs. Start with `Tweaker::Self()->Register`.
//
//   Tweaker::Self()->Register("test", [&] { return input.GetKeyDown(Key::O); }, [] {});
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/base/Predicate.h"
#include "framework/base/SingletonMono.h"

namespace Quor::Dev {

class Tweaker : public Base::SingletonMono<Tweaker> {
public:
    struct TweakNode {
        Base::Predicate condition;
        std::function<void()> action;
    };

    /// Adds a tweak. A taken name keeps its tweak and logs the warning "same name: " + name.
    void Register(const std::string& name, Base::Predicate condition, std::function<void()> action);
    /// Removes the tweak of that name, if there is one.
    void Unregister(const std::string& name);

    const std::map<std::string, TweakNode>& tweaks() const { return tweaks_; }

protected:
    /// The tweak pass. Conditions and actions must not register or unregister tweaks.
    void LateUpdate() override;

private:
    std::map<std::string, TweakNode> tweaks_;
};

}  // namespace Quor::Dev
