// A floating text of the screen overlay ("+9", "CRASH"): lives for a set time and animates
// colour, scale, roll and rise through keyframes against eased progress. Start with
// `TextB::Factory::CreateByViewPoint(template, {0.5, 0.5, 0}, "9")`; texts made by view point
// share the factory's `FloatingTextLane`, so they never stand on one another. A text hides at
// the end of its life (or when the lane gives its place away) and the factory hands it out
// again, so a score shown builds nothing once each template has its few copies.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/base/MiniTimer.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "framework/world/BhvPoolByPrefab.h"
#include "game/details/FloatingTextLane.h"
#include "game/details/GameBehaviour.h"

namespace Main::Game::Details {

class TextB final : public GameBehaviour {
public:
    class Factory {
    public:
        explicit Factory(std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory) : pool_(std::move(factory)) {}
        /// A text at screen position `pos` (pixels, origin bottom left).
        TextB* Create(const Engine::Template& prefab, const glm::vec3& pos, const std::string& text);
        /// A text in the lane centred on the viewport point `pos` (fractions of the screen) of
        /// the main camera: a column of its own, or the banner row for a banner text.
        TextB* CreateByViewPoint(const Engine::Template& prefab, const glm::vec3& pos, const std::string& text);

        const FloatingTextLane& lane() const { return lane_; }

    private:
        /// A hidden text of `prefab` switched on, or a new one.
        TextB* Spawn(const Engine::Template& prefab);

        FloatingTextLane lane_;
        Quor::World::BhvPoolByPrefab<TextB> pool_;
    };

    struct AnimFrame {
        float time = 0;
        glm::vec4 frontcolor{0.0f};
        glm::vec4 backcolor{0.0f};
        glm::vec2 scale{0.0f};
        float angle = 0;
        float height = 0;
    };
    struct Config {
        float lifeTime = 1;  ///< seconds; 0 keeps the text, unanimated, until a world reset
        float ease = 0.5f;
        std::vector<AnimFrame> animFrames;
        /// Stands alone in the lane's banner row ("CRASH") instead of a score column.
        bool banner = false;
    };

    /// The eased progress: ease 0 gives t⁴, 0.5 gives t, 1 gives 1 − (1 − t)⁴.
    static float EaseCubic(float ease, float t);

    TextB() = default;
    TextB(const TextB& other) : GameBehaviour(other), config(other.config) {}

    void Inject(Engine::Container& container) override;
    void Initialize(const glm::vec3& pos, const std::string& text, Engine::GameObject* link);
    void PostTick(float dt);
    /// The keyframes interpolated at eased progress `t`.
    AnimFrame GetFrame(float t) const;

    Config config;
    Quor::Base::MiniTimer life;
    Engine::UIText* uiText = nullptr;
    Engine::UIImage* uiImage = nullptr;
    glm::vec3 relativePosition{0.0f};
    Engine::WeakRef<Engine::GameObject> link;

protected:
    /// Hidden, a text is idle until its factory hands it out again: it leaves the world and
    /// its tick.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(const AnimFrame& frame);
    void Subscribe();
    void Unsubscribe();
    /// Screen pixels to the units of the canvas the text stands on.
    glm::vec3 ToCanvas(const glm::vec3& screen) const;

    Config made_;  // as the template set it, for each reuse
    bool subscribed_ = false;
};

}  // namespace Main::Game::Details
