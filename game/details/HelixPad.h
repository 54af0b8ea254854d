// One ring of the tower: safe pieces to bounce on, deadly pieces, and the gap's pass volume.
// Colours itself with the level's theme, darkens its safe pieces bounce by bounce until they
// turn deadly, and breaks into flying fragments when the ball passes. Start with
// `HelixPad::Factory::Create(name, pos, degrees, theme)`.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "framework/resource/IResourceService.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "game/details/GameBehaviour.h"
#include "game/details/FragmentPool.h"
#include "game/details/GameConfig.h"
#include "game/details/PrototypeCache.h"

namespace Main::Game::Details {

class GameEvents;

class HelixPad final : public GameBehaviour {
public:
    /// Creates pads from a template or from a template name under `PREFAB_PATH`.
    class Factory {
    public:
        static constexpr const char* PREFAB_PATH = "helixpads/";
        Factory(std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory,
                std::shared_ptr<Quor::Resource::IResourceService> resources,
                std::shared_ptr<PrototypeCache> prototypes);
        HelixPad* Create(const Engine::Template& prefab, const glm::vec3& pos, float rotateDegree, int themeIndex);
        /// std::invalid_argument naming the path when the template is missing or has no pad.
        HelixPad* Create(const std::string& name, const glm::vec3& pos, float rotateDegree, int themeIndex);

    private:
        std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory_;
        std::shared_ptr<Quor::Resource::IResourceService> resources_;
        std::shared_ptr<PrototypeCache> prototypes_;
    };

    HelixPad() = default;
    HelixPad(const HelixPad& other) : GameBehaviour(other) {}

    void Inject(Engine::Container& container) override;
    /// Places the pad under the tower at `pos`, turned `rotateDegree` about the vertical, and
    /// colours its pieces with theme `themeIndex`.
    void Initialize(const glm::vec3& pos, float rotateDegree, int themeIndex);
    /// One bounce of the ball during play.
    void Bounce();
    /// Replaces every piece by its fragments ("_crash" ones when `crash`), taken from the
    /// scene's FragmentPool, and destroys the pad.
    void Explode(bool crash);
    void OnEvent(Engine::GameObject* sender, const Quor::World::IEvent& ev) override;

    int bounceCount = 0;
    int themeIndex = 0;
    std::vector<Engine::WeakRef<Engine::GameObject>> pieces;

private:
    const GameConfig::HelixPadSetting::PadTheme& theme() const;
    void Paint(const char* tag, const MaterialRef& material);
    void ExplodePiece(const Engine::GameObject& piece, bool crash);

    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<FragmentPool> fragments_;
    std::shared_ptr<GameEvents> events_;
};

}  // namespace Main::Game::Details
