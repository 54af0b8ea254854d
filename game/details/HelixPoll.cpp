/*
 * Builds and tracks the tower of one level. `Setup` lets a `PadSelector` find the level's record,
 * then creates the pads from the top down, so `pads_` starts with the highest; `currentPad` and
 * `RemovePad` rely on that order and look at the front alone. `Setup` appends to `pads_`, so
 * `Reset` has to run before the next one.
 */
#include "game/details/HelixPoll.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "framework/dev/DevLog.h"
#include "framework/utils/ListExRandom.h"
#include "framework/utils/RandomUtil.h"
#include "game/details/HierarchyFolders.h"

namespace Main::Game::Details {

using Info::HelixLevelInfo;
using Info::HelixPadInfo;

HelixPoll::PadSelector::PadSelector(Quor::Info::IInfoService& infos, int level, Quor::Utils::IRandom& random)
    : random_(random) {
    // Levels past the last record reuse the nearest one below: with records up to 10, level 12
    // tries 12 and 11, then takes 10. A level below 1 skips the loop and throws.
    for (int candidate = level; candidate >= 1; --candidate) {
        if (infos.HasInfo<HelixLevelInfo>(Quor::Info::InfoID(candidate))) {
            currentLevel = infos.GetInfo<HelixLevelInfo>(Quor::Info::InfoID(candidate));
            break;
        }
    }
    if (!currentLevel) {
        throw std::out_of_range(fmt::format("Info/HelixLevelInfo: no level record from {0} down to 1", level));
    }
    this->infos = infos.GetInfos<HelixPadInfo>(currentLevel->pad_id);
    Engine::Log::Info(fmt::format("HelixPadInfo is used: {0}", currentLevel->pad_id.ToString()));
}

// Each prefab goes into the bag as often as its weight, so the front after the shuffle is a
// weighted draw: weights 3 and 1 make four entries and a chance of 3 in 4 for the first. Zero or
// negative weights add nothing. The bag points into the records held by `infos`.
std::string HelixPoll::PadSelector::RetrievePrefab(int step) {
    bag_.clear();
    for (const auto& info : infos) {
        for (int n = info->GetRarity(step); n > 0; --n) {
            bag_.push_back(&info->prefab);
        }
    }
    if (bag_.empty()) {
        throw std::out_of_range(fmt::format("Info/HelixPadInfo: group {0} has no positive weight for step {1}",
                                            currentLevel->pad_id.ToString(), step));
    }
    Quor::Utils::ListEx::Shuffle(bag_, &random_);
    return *bag_.front();
}

void HelixPoll::Inject(Engine::Container& container) {
    infos_ = container.Resolve<Quor::Info::IInfoService>();
    config_ = container.Resolve<GameConfig>();
    padFactory_ = container.Resolve<HelixPad::Factory>();
    prototypes_ = container.Resolve<PrototypeCache>();
    holder_ = container.Resolve<HierarchyFolders>()->FindFolder(HierarchyFolders::FolderType::HelixPoll);
}

void HelixPoll::Setup(int level, int themeIndex) {
    level_ = level;
    themeIndex_ = themeIndex;
    Engine::Transform* node = holder_.get();
    if (node != nullptr) {
        // The pads hang under this holder, so it has to lose the last level's turn before they are
        // placed.
        node->localRotation_set(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    padSelector_ = std::make_unique<PadSelector>(*infos_, level, Quor::Utils::RandomUtil::Standard());
    const int count = config_->helix.stepPerLevel;
    const float height = config_->helix.height;
    startPos_ = glm::vec3(0.0f, height * static_cast<float>(count), 0.0f) + config_->helix.startOffset;
    const float halfTurn = padSelector_->currentLevel->pad_degree / 2.0f;
    // With 10 steps of height 2 the pads stand at y = 20 down to 2. A `pad_degree` of 90 gives a
    // `halfTurn` of 45, so lower pads turn by -45 to 45 degrees, while the top one is fixed at 30.
    for (int k = count; k >= 1; --k) {
        const glm::vec3 position(0.0f, height * static_cast<float>(k), 0.0f);
        const float angle = Quor::Utils::RandomUtil::Range(-halfTurn, halfTurn);
        HelixPad* pad = k == count
                            ? padFactory_->Create(*config_->helix.pfFirstPad, position, 30.0f, themeIndex)
                            : padFactory_->Create(padSelector_->RetrievePrefab(0), position, angle, themeIndex);
        pads_.emplace_back(*pad);
    }
    if (config_->helix.exit && node != nullptr) {
        Engine::GameObject& exit = node->scene().Instantiate(prototypes_->Of(*config_->helix.exit), node, false);
        exit.SetActive(true);
        exitPad_ = Engine::WeakRef<Engine::GameObject>(exit);
    }
}

void HelixPoll::Reset() {
    pads_.clear();
    if (Engine::GameObject* exit = exitPad_.get()) {
        exit->scene().Destroy(*exit);
    }
    exitPad_.reset();
}

void HelixPoll::RemovePad(HelixPad* pad) {
    if (!pads_.empty() && pads_.front().get() == pad) {
        pads_.erase(pads_.begin());
        return;
    }
    Quor::Dev::DevLog::NotImplemented();
}

// A front pad destroyed without `RemovePad` gives null, even if lower pads are alive.
Engine::Transform* HelixPoll::currentPad() const {
    for (const auto& pad : pads_) {
        if (HelixPad* live = pad.get()) {
            return &live->transform();
        }
        break;
    }
    return nullptr;
}

}  // namespace Main::Game::Details
