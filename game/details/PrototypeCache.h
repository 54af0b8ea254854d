// Built copies of object templates, kept inactive and hidden, to copy from: copying an object
// shares its meshes and skips reading the template again, so a tower of twenty pads or a burst
// of fragments costs copies only. Start with `scene.Instantiate(cache.Of(prefab), ...)`.
#pragma once

#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"

namespace Main::Game::Details {

class PrototypeCache {
public:
    /// Keeps its copies in `scene` under an inactive object "Prototypes".
    explicit PrototypeCache(Engine::Scene& scene) : scene_(scene) {}
    /// The hidden copy of `prefab`, built on first request. It is inactive, and so are copies of
    /// it: place a copy, then activate it.
    const Engine::GameObject& Of(const Engine::Template& prefab);

private:
    Engine::Scene& scene_;
    Engine::WeakRef<Engine::GameObject> holder_;
    std::unordered_map<const Engine::Template*, Engine::WeakRef<Engine::GameObject>> built_;
};

}  // namespace Main::Game::Details
