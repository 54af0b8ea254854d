// The tower of one level: a first pad on top, pads drawn from the level's records below it,
// each turned a little, and the exit at the foot; all under the rotating holder (the scene
// folder "HelixPoll"). Start with `Setup(level, theme)`; `PadSelector` picks the templates.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "framework/info/IInfoService.h"
#include "framework/info/InfoGroup.h"
#include "framework/utils/IRandom.h"
#include "game/details/GameConfig.h"
#include "game/details/HelixPad.h"
#include "game/details/PrototypeCache.h"
#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"

namespace Main::Game::Details {

class HelixPoll final : public Engine::IInjectable {
public:
    /// Makes a new, injected tower at every `Create()`.
    class Factory {
    public:
        explicit Factory(Engine::Container& container) : container_(container) {}
        std::shared_ptr<HelixPoll> Create() { return container_.Instantiate<HelixPoll>(); }

    private:
        Engine::Container& container_;
    };

    /// Picks pad templates for a level from its pad group, by weight.
    class PadSelector {
    public:
        /// Takes the record of `level`, or of the nearest defined level below it. std::out_of_range
        /// naming the record file when no level from `level` down to 1 is defined.
        PadSelector(Quor::Info::IInfoService& infos, int level, Quor::Utils::IRandom& random);
        /// One template name, drawn with the weights of `step` (the tower asks with 0).
        std::string RetrievePrefab(int step);

        std::shared_ptr<Info::HelixLevelInfo> currentLevel;
        Quor::Info::InfoGroup<Info::HelixPadInfo> infos;

    private:
        Quor::Utils::IRandom& random_;
        std::vector<const std::string*> bag_;
    };

    void Inject(Engine::Container& container) override;

    /// Builds the tower of `level` with colour theme `themeIndex`.
    void Setup(int level, int themeIndex);
    /// Forgets the pads (the world reset destroys them) and destroys the exit.
    void Reset();
    /// Takes `pad` out of the list when it is the topmost one; anything else is refused with
    /// the not-implemented warning.
    void RemovePad(HelixPad* pad);
    /// The topmost remaining pad's node, or none.
    Engine::Transform* currentPad() const;

    Engine::Transform* holder() const { return holder_.get(); }
    const glm::vec3& startPos() const { return startPos_; }
    const std::vector<Engine::WeakRef<HelixPad>>& pads() const { return pads_; }
    Engine::GameObject* exitPad() const { return exitPad_.get(); }
    const PadSelector* padSelector() const { return padSelector_.get(); }
    int level() const { return level_; }
    int themeIndex() const { return themeIndex_; }

private:
    std::shared_ptr<Quor::Info::IInfoService> infos_;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<HelixPad::Factory> padFactory_;
    std::shared_ptr<PrototypeCache> prototypes_;
    Engine::WeakRef<Engine::Transform> holder_;
    glm::vec3 startPos_{0.0f};
    std::vector<Engine::WeakRef<HelixPad>> pads_;
    Engine::WeakRef<Engine::GameObject> exitPad_;
    std::unique_ptr<PadSelector> padSelector_;
    int level_ = 0;
    int themeIndex_ = 0;
};

}  // namespace Main::Game::Details
