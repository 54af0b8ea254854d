// Builds a screen's scene objects from its markup and binds its buttons to the handlers the
// screen class offers by name. Start with `ScreenBuilder::Build(scene, *markup, handlers)`,
// then reach views by name: `ScreenBuilder::Require<UIText>(root, "Score").text_set("12")`.
//
// Elements: <Screen> (the root, with a Canvas), <View>, <Text>, <Image>, <Button>,
// <ViewSwitcher>, <Particles>, <Animation> with <Key>s. Every element but <Animation> and
// <Key> is a scene object with a View. An unknown element or attribute, or a value that does
// not read, is an error naming the file and the line; a handler name the screen does not offer
// is logged as an error naming the file and the line, and the button stays without handler.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace Engine {

class AssetStore;
class Scene;
class ScreenMarkup;
class Transform;
class ViewAnimation;

/// Click handlers a screen offers, by name.
using ScreenHandlers = std::unordered_map<std::string, std::function<void()>>;

class ScreenBuilder {
public:
    /// Builds the screen under `parent` (none: a root object); `assets` gives the pictures
    /// images name (`texture="UI/Pictures/Star"`). std::runtime_error "file:line: reason" for
    /// markup errors, a picture that is not there included; nothing is left in the scene then.
    static GameObject& Build(Scene& scene, const ScreenMarkup& markup, const ScreenHandlers& handlers,
                             Transform* parent = nullptr, const AssetStore* assets = nullptr);

    /// The first T on an object named `name` at or below `root` (depth first), inactive ones
    /// included. Screens ask this every frame, so it walks without allocating.
    template <class T>
    static T* Find(const GameObject& root, std::string_view name) {
        if (root.name() == name) {
            if (T* own = root.GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : root.transform().children()) {
            if (T* found = Find<T>(child->gameObject(), name)) {
                return found;
            }
        }
        return nullptr;
    }
    /// As `Find`, but a missing view is std::out_of_range naming the screen and the view.
    template <class T>
    static T& Require(const GameObject& root, std::string_view name) {
        if (T* found = Find<T>(root, name)) {
            return *found;
        }
        throw std::out_of_range(MissingMessage(root, name));
    }
    /// The animation of `id` at or below `root`, or null.
    static ViewAnimation* FindAnimation(const GameObject& root, std::string_view id);

private:
    static std::string MissingMessage(const GameObject& root, std::string_view name);
};

}  // namespace Engine
