#include "game/details/LayersInstaller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/BhvTags.h"

namespace Main::Game::Details {

namespace {

void ExpectName(const Engine::LayerSettings& settings, int layer, const char* name, const std::string& path) {
    const auto given = settings.names().find(layer);
    if (given == settings.names().end() || given->second != name) {
        throw std::invalid_argument(fmt::format("{0}: /layers/{1}: the game's templates stand on layer {1} as \"{2}\"{3}",
                                                path, layer, name,
                                                given == settings.names().end() ? ", which the file does not name"
                                                                                : ", not \"" + given->second + "\""));
    }
}

}  // namespace

Engine::LayerSettings LayersInstaller::Load(Quor::Resource::IResourceService& resources, const std::string& path) {
    std::optional<nlohmann::json> document = resources.LoadJson(path);
    if (!document) throw std::invalid_argument(path + ": settings asset is missing");
    Engine::LayerSettings settings = Engine::LayerSettings::Parse(*document, path);
    ExpectName(settings, BhvLayers::PadLayer, "Pad", path);
    ExpectName(settings, BhvLayers::BallLayer, "Ball", path);
    return settings;
}

void LayersInstaller::Install(Engine::Container& container) {
    const Engine::LayerSettings settings = Load(*container.Resolve<Quor::Resource::IResourceService>());
    settings.Apply(Engine::PhysicsSystem::Of(container.scene().runtime()).world());
}

}  // namespace Main::Game::Details
