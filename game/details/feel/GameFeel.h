// The game feel: feedback layered on what the game signals, never part of its rules. It listens
// to the ball's resolved outcomes and to flying fragments (`GameEvents`) and answers with looks
// and sounds only: squash and splat on a bounce, spin, streak badge and a rising accent on a
// break, glow, flames, shakes and the "CRASH" flash in fever, a burst on death and at the exit.
// Its cosmetic draws come from the engine's cosmetic stream, so play is the same without it.
// Lives on the scene object "Feel" of the game scene; start with `OnResolved`.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"
#include "game/FeelSignals.h"
#include "game/details/GameEvents.h"
#include "game/details/feel/BallSquash.h"
#include "game/details/feel/BurstPool.h"
#include "game/details/feel/CameraShake.h"
#include "game/details/feel/FeverLook.h"
#include "game/details/feel/SplatMarks.h"
#include "game/details/TextB.h"
#include "game/details/feel/StreakCounter.h"

namespace Quor::Audio {
class IAudioService;
}
namespace Quor::Resource {
class IResourceService;
}

namespace Main::Game::Details {

class GameWorld;

class GameFeel final : public Engine::Behaviour, public Engine::IInjectable {
public:
    static constexpr const char* kClearBurst = "Prefabs/Game/Particles/ClearBurst";
    static constexpr const char* kStreakBadge = "Prefabs/Game/Texts/Streak";
    /// Clips of the audio folder: "pass_accent_1" .. "pass_accent_8", one note up per pass.
    static constexpr const char* kAccentClip = "pass_accent_{0}";
    static constexpr int kAccentSteps = 8;
    static constexpr const char* kClearChime = "level_clear";

    GameFeel() = default;
    GameFeel(const GameFeel& other) : Behaviour(other) {}

    void Inject(Engine::Container& container) override;

    void OnResolved(Ball& ball, GameEvents::Outcome outcome, HelixPad* pad);
    void OnFragments(Engine::GameObject& fragments);

    const SplatMarks* splats() const { return splats_.get(); }
    const StreakCounter* streak() const { return streak_.get(); }
    const CameraShake* shake() const { return shake_.get(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlayAccent(int streak);
    static Engine::Color ColourOf(const Ball& ball);

    Engine::WeakRef<GameWorld> world_;  // the world may go first when the scene ends
    std::shared_ptr<GameEvents> events_;
    std::shared_ptr<FeelSignals> signals_;
    std::shared_ptr<Quor::Audio::IAudioService> audio_;
    std::shared_ptr<Quor::Resource::IResourceService> resources_;
    std::shared_ptr<TextB::Factory> texts_;
    bool listening_ = false;

    BallSquash squash_;
    FeverLook fever_;
    std::unique_ptr<CameraShake> shake_;
    std::unique_ptr<SplatMarks> splats_;
    std::unique_ptr<StreakCounter> streak_;
    std::unique_ptr<BurstPool> clearBurst_;
    std::unique_ptr<BallPop> pop_;
};

}  // namespace Main::Game::Details
