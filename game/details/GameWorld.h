// The hub of the game scene: the phase of play, the level, score and fever gauge, this frame's
// touch input, the tower and the ball, and the only caller of the tick signals. Start with
// the frame order in `Update`. Everyone reads the play data; only the world's own operations
// and the rules that play a level (Rules.h, LevelSetup.h) change it.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/domain/IProfileRepository.h"
#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"
#include "framework/analytics/IAnalyticService.h"
#include "framework/base/StateMachine.h"
#include "framework/base/TickControl.h"
#include "game/GameResult.h"
#include "game/ICameraHelper.h"
#include "game/IGameWorld.h"
#include "game/details/GameConfig.h"
#include "game/details/HelixPoll.h"

namespace Main::App {
class IGameApp;
}

namespace Main::Game::Details {

class Ball;
class LevelSetup;
class LevelStart;
class Panels;
class PresetCamera;
class RotatingPoll;
class TweaksHandler;

/// This frame's touch input.
struct GameInput {
    bool touching = false;     ///< the primary pointer is held (also on the frame it went down)
    bool doubleTouch = false;  ///< it went down within 0.2 s of the previous press
    glm::vec3 touchPosition{0.0f};  ///< screen pixels while touching, else zero

    void Clear() { *this = GameInput{}; }
};

/// Reads the primary pointer into a `GameInput` once per frame.
class GameInputDetector {
public:
    static constexpr float kDoubleTouchSeconds = 0.2f;
    /// `now` is the engine time of this frame, seconds.
    void Apply(float now, GameInput& input);
    float lastTouchTime = 0;
};

class GameWorld final : public Engine::Behaviour,
                        public Engine::IInjectable,
                        public IGameWorld,
                        public ICameraHelper {
public:
    enum class State { None = 0, Waiting = 1, Playing = 2, GameEnd = 3 };

    GameWorld() = default;
    GameWorld(const GameWorld& other) : Behaviour(other) {}

    /// Binds itself (also as `IGameWorld` and `ICameraHelper`), then resolves its collaborators.
    void Inject(Engine::Container& container) override;

    /// The highest level a run starts at: far beyond any level played, and low enough that a
    /// level's scores and the search for its record stay small.
    static constexpr int kLastStartLevel = 99999;
    /// The level a run starts at after `bestLevel`: the next one, kept within 1 to `kLastStartLevel`.
    static int StartLevel(std::int32_t bestLevel);

    // [SECTION] Operations
    void GameStart();
    void GameRetry(bool watchedAds) override;
    bool NeedToWatchAdsForRetry() const override { return retry_ > 1; }
    void NextLevel(int amount);
    void LevelStart();
    void GameEnd(GameResult value);
    /// The run of passes without a bounce ends: a bounce, a fever crash's last break, a new level.
    void EndBreakRow() { breakPadInRow_ = 0; }
    /// Clamped to [0, maxPoint] and shown on the HUD; nothing when fever mode is disabled.
    void SetFeverGauge(int value);
    bool feverCharged() const;
    bool isGamePlaying() const { return sm_.current() == State::Playing; }
    State state() const { return sm_.current(); }
    Quor::Analytic::EventArgs MakeAnalyticArgs() const;

    std::int32_t currentLevel() const override { return level_; }
    std::optional<int> padsLeft() const override;
    void running_set(bool running) override { enabled_set(running); }
    bool hasTarget() const override;
    glm::vec3 targetPos() const override;

    // [SECTION] Play data, read by all
    int level() const { return level_; }
    std::int32_t score() const override { return score_; }
    std::int32_t bestScoreAtStart() const override { return bestScoreAtStart_; }
    float secondsPlayed() const { return secondsPlayed_; }
    int retry() const { return retry_; }
    int feverGauge() const { return feverGauge_; }
    int breakPadInRow() const { return breakPadInRow_; }
    /// The profile read from the store at the first frame; null before.
    const Domain::Profile* profile() const { return profile_.get(); }
    int themeIndex() const { return themeIndex_; }
    /// The tower, made at the first frame; null before.
    HelixPoll* helixPoll() const { return helixPoll_.get(); }
    /// The ball of the current level, or null while there is none.
    Ball* ball() const { return ball_.get(); }
    bool inputEnable() const { return inputEnable_; }
    GameResult result() const { return result_; }
    float elapsedTime() const { return elapsedTime_; }
    bool isInvincible() const { return isInvincible_; }
    const GameInput& gameInput() const { return gameInput_; }
    PresetCamera* presetCamera() const { return presetCamera_; }

    const GameConfig& config() const { return *config_; }
    Quor::Base::TickControl& tickControl() const { return *tick_; }
    Panels& panels() const { return *panels_; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The rules that change play data in place as a level is built and played; a test sets
    // its starting scores through PlayDataSeam (tests/support/game/PlayDataSeam.h).
    friend class BreakingPad;
    friend class LevelSetup;
    friend class TweaksHandler;
    friend struct PlayDataSeam;

    void OnStateChanged(State oldstate, State newstate);

    int level_ = 0;
    int score_ = 0;
    int bestScoreAtStart_ = 0;
    float secondsPlayed_ = 0;
    int retry_ = 0;
    int feverGauge_ = 0;
    int breakPadInRow_ = 0;
    std::shared_ptr<Domain::Profile> profile_;
    int themeIndex_ = 0;
    std::shared_ptr<HelixPoll> helixPoll_;
    Engine::WeakRef<Ball> ball_;
    bool inputEnable_ = false;
    GameResult result_ = GameResult::None;
    float elapsedTime_ = 0;
    bool isInvincible_ = false;
    GameInput gameInput_;
    PresetCamera* presetCamera_ = nullptr;
    Quor::Base::StateMachine<State> sm_;

    GameInputDetector detector_;
    std::shared_ptr<App::IGameApp> app_;
    std::shared_ptr<Quor::Analytic::IAnalyticService> analytics_;
    std::shared_ptr<Details::LevelStart> levelStart_;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<Panels> panels_;
    std::shared_ptr<Domain::IProfileRepository> profiles_;
    std::shared_ptr<Quor::Base::TickControl> tick_;
    std::shared_ptr<RotatingPoll> rotatingPoll_;
    std::shared_ptr<LevelSetup> levelSetup_;
    std::shared_ptr<TweaksHandler> tweaks_;
    std::shared_ptr<HelixPoll::Factory> pollFactory_;
};

}  // namespace Main::Game::Details
