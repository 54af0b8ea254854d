#include "game/details/feel/GameFeel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/Ballistic.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/audio/IAudioService.h"
#include "framework/resource/IResourceService.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"

namespace Main::Game::Details {

namespace {
// Matches the mesh radius used by `BallSquash` and the sphere of `BallPop`; a change to the ball's
// size has to reach all three.
constexpr float kBallRadius = 0.45f;
constexpr float kSplatLift = 0.03f;  ///< above the pad's top, so the mark never flickers into it

// Shakes: strength in world units, length in seconds.
constexpr float kCrashShake = 0.12f, kCrashShakeSeconds = 0.16f;
constexpr float kLastCrashShake = 0.3f, kLastCrashShakeSeconds = 0.3f;
// The strongest of the three, so a death always replaces a crash shake that is still running.
constexpr float kDeathShake = 0.4f, kDeathShakeSeconds = 0.4f;
}  // namespace

void GameFeel::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    events_ = container.Resolve<GameEvents>();
    signals_ = container.Resolve<FeelSignals>();
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
    resources_ = container.Resolve<Quor::Resource::IResourceService>();
    texts_ = container.Resolve<TextB::Factory>();
    events_->sigResolved.Add<&GameFeel::OnResolved>(this);
    events_->sigFragments.Add<&GameFeel::OnFragments>(this);
    listening_ = true;
}

void GameFeel::Start() {
    // Every pooled object is made here, before the first level is played.
    Engine::Scene& scene = gameObject().scene();
    const Engine::WeakRef<Engine::Camera> camera(Engine::Camera::main());
    shake_ = std::make_unique<CameraShake>(Engine::Runtime::Current(), camera);
    Engine::GameObject* effects = scene.Find("Effects");
    Engine::Transform* effectsNode = effects != nullptr ? &effects->transform() : &transform();
    splats_ = std::make_unique<SplatMarks>(scene, effectsNode);
    pop_ = std::make_unique<BallPop>(scene, effectsNode);
    std::shared_ptr<Engine::Template> prefab;
    if (resources_->TryLoadPrefab(kClearBurst, prefab)) {
        clearBurst_ = std::make_unique<BurstPool>(scene, effectsNode, *prefab, 2);
    }
    Engine::GameObject* canvas = scene.Find("Canvas");
    if (canvas != nullptr && resources_->TryLoadPrefab(kStreakBadge, prefab)) {
        streak_ = std::make_unique<StreakCounter>(scene, &canvas->transform(), *prefab,
                                                  world_->config().helixPiece.textViewPosition, texts_->lane(), camera);
    }
}

// Reads the colour from the "Body" child that draws the ball, or from the ball itself if it has no
// such child. White stands in when there is no renderer or material.
Engine::Color GameFeel::ColourOf(const Ball& ball) {
    const Engine::Transform* body = ball.transform().Find(BallSquash::kBody);
    const auto* renderer = body != nullptr ? body->gameObject().GetComponent<Engine::MeshRenderer>()
                                           : ball.gameObject().GetComponent<Engine::MeshRenderer>();
    return renderer != nullptr && renderer->material() ? renderer->material()->color() : Engine::Color::White();
}

void GameFeel::OnResolved(Ball& ball, GameEvents::Outcome outcome, HelixPad* pad) {
    using Outcome = GameEvents::Outcome;
    switch (outcome) {
        case Outcome::Safe:
            squash_.Bounce();
            if (pad != nullptr && splats_) {
                const glm::vec3 at = ball.position() - glm::vec3(0.0f, kBallRadius - kSplatLift, 0.0f);
                splats_->Mark(*pad, at, ColourOf(ball));
            }
            break;
        case Outcome::Pass:
            PlayAccent(world_->breakPadInRow());
            if (streak_ && world_->breakPadInRow() >= 2) streak_->Show(world_->breakPadInRow());
            break;
        case Outcome::FeverBreak:
            if (ball.isFeverMode) {
                PlayAccent(world_->breakPadInRow());
                if (streak_ && world_->breakPadInRow() >= 2) streak_->Show(world_->breakPadInRow());
                if (shake_) shake_->Kick(kCrashShake, kCrashShakeSeconds);
            } else {
                // The last pad of the fever: "CRASH".
                if (shake_) shake_->Kick(kLastCrashShake, kLastCrashShakeSeconds);
                signals_->sigCrash.Fire();
            }
            break;
        case Outcome::Death:
            if (shake_) shake_->Kick(kDeathShake, kDeathShakeSeconds);
            if (pop_) pop_->Play(ball.position(), ColourOf(ball));
            break;
        case Outcome::Exit:
            if (clearBurst_) clearBurst_->Play(ball.position());
            audio_->PlaySound(kClearChime, false);
            break;
        case Outcome::None:
            break;
    }
}

void GameFeel::PlayAccent(int streak) {
    if (streak < 1) {
        return;
    }
    char name[32];
    // A streak beyond `kAccentSteps` repeats the last clip. `format_to_n` stops at the buffer's
    // size and adds no terminator, so the name's length comes from the returned end.
    auto end = fmt::format_to_n(name, sizeof(name), kAccentClip, std::min(streak, kAccentSteps)).out;
    audio_->PlaySound(std::string_view(name, static_cast<std::size_t>(end - name)), false);
}

void GameFeel::OnFragments(Engine::GameObject& fragments) {
    Engine::RandomStream& cosmetic = Engine::Random::cosmetic();
    auto spin = [&cosmetic](Engine::GameObject& part) {
        auto* body = part.GetComponent<Engine::Ballistic>();
        if (body == nullptr) return;
        glm::vec3 axis(cosmetic.Range(-1.0f, 1.0f), cosmetic.Range(-1.0f, 1.0f), cosmetic.Range(-1.0f, 1.0f));
        if (glm::length(axis) < 1e-3f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
        body->angularVelocity_set(glm::normalize(axis) * cosmetic.Range(5.0f, 12.0f));
    };
    spin(fragments);
    for (Engine::Transform* child : fragments.transform().children()) {
        spin(child->gameObject());
    }
}

void GameFeel::LateUpdate() {
    const float dt = time().deltaTime();
    if (Ball* ball = world_->ball()) {
        squash_.Tick(*ball, dt);
        fever_.Tick(*ball, dt);
    }
    if (splats_) splats_->Tick();
    if (streak_) streak_->Tick(dt);
    if (pop_) pop_->Tick(dt);
}

void GameFeel::OnDestroy() {
    if (listening_) {
        events_->sigResolved.Remove<&GameFeel::OnResolved>(this);
        events_->sigFragments.Remove<&GameFeel::OnFragments>(this);
        listening_ = false;
    }
    if (Ball* ball = world_ ? world_->ball() : nullptr) {
        fever_.Restore(*ball);
    }
    shake_.reset();
}

}  // namespace Main::Game::Details
