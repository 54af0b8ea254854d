#include "tests/support/game/ScreenTour.h"

#include <cstdlib>
#include <stdexcept>

#include "app/details/AppHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/random/Random.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/UIText.h"
#include "engine/window/WindowHost.h"
#include "game/details/Autopilot.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "ui/IUIService.h"
#include "ui/details/UIPause.h"
#include "ui/details/UIResult.h"

namespace Testing {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMinute = 60 * 60;
constexpr const char* kPilot = "TourAutopilot";
}  // namespace

ScreenTour::ScreenTour(glm::ivec2 size, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                       std::uint64_t seed) {
    // No display is needed: the offscreen driver gives an EGL context of its own.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Random::InitState(seed);
    Main::App::Details::AppHostSettings settings;
    settings.display.headless = false;
    settings.display.window.width = size.x;
    settings.display.window.height = size.y;
    settings.display.window.hidden = true;
    settings.display.window.vsync = false;
    settings.dataDir = dataDir;
    settings.assetRoot = assets;
    // From the splash, as a player starts: it leaves developer mode off.
    settings.firstScene = 0;
    host_ = std::make_unique<Main::App::Details::AppHost>(std::move(settings));
    host_->window().host().drawOnlyCaptures_set(true);
    host_->window().input().AddSource(player_);
    host_->Start();
    RunUntil([&] { return host_->runtime().scenes().activeSceneIndex() == 1; }, kMinute);
    Step();
}

ScreenTour::~ScreenTour() {
    if (host_) {
        host_->window().input().RemoveSource(player_);
        host_.reset();
    }
}

void ScreenTour::Step() { host_->runtime().Step(kFrame); }

void ScreenTour::Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
        Step();
    }
}

Main::Game::Details::GameWorld& ScreenTour::world() const {
    auto* world = host_->runtime().scene().FindObjectOfType<Main::Game::Details::GameWorld>();
    if (world == nullptr) {
        throw std::logic_error("no game world in the current scene");
    }
    return *world;
}

void ScreenTour::StartPilot(bool seekDeath) {
    if (piloted_ && seekDeath_ == seekDeath) {
        return;
    }
    StopPilot();
    Engine::GameObject& pilot = host_->runtime().scene().CreateGameObject(kPilot);
    auto& autopilot = pilot.AddComponent<Main::Game::Details::Autopilot>(player_);
    autopilot.seekDeath = seekDeath;
    autopilot.useFever = !seekDeath;
    piloted_ = true;
    seekDeath_ = seekDeath;
}

void ScreenTour::StopPilot() {
    if (Engine::GameObject* pilot = host_->runtime().scene().Find(kPilot)) {
        host_->runtime().scene().DestroyImmediate(*pilot);
    }
    player_.PointerUp();
    piloted_ = false;
}

void ScreenTour::Title() {
    RunUntil([&] { return world().state() == Main::Game::Details::GameWorld::State::Waiting; }, kMinute);
    Run(1.0f);  // the title's hint has pulsed once
}

bool ScreenTour::FloatingTextShows(const char* text) const {
    for (const Engine::DrawnText& drawn : DrawnTexts()) {
        if (drawn.text->text() == text && drawn.text->color.a > 0.5f) {
            return true;
        }
    }
    return false;
}

bool ScreenTour::PlayToStreak(int streak) {
    StartPilot(false);
    return RunUntil([&] { return world().breakPadInRow() >= streak; }, 2 * kMinute);
}

bool ScreenTour::PlayToCrash() {
    StartPilot(false);
    return RunUntil([&] { return FloatingTextShows("CRASH"); }, 2 * kMinute);
}

bool ScreenTour::PlayToFever() {
    StartPilot(false);
    return RunUntil(
        [&] {
            const auto* ball = world().ball();
            return ball != nullptr && ball->isFeverMode;
        },
        2 * kMinute);
}

void ScreenTour::Pause() {
    if (auto* pause = host_->runtime().scene().FindObjectOfType<Main::UI::Details::UIPause>()) {
        pause->Pause();
    }
    Step();
}

void ScreenTour::Resume() {
    if (auto* pause = host_->runtime().scene().FindObjectOfType<Main::UI::Details::UIPause>()) {
        pause->Resume();
    }
    Step();
}

bool ScreenTour::DieAndShowResult() {
    StartPilot(true);
    auto* screens = host_->container().Resolve<Main::UI::IUIService>().get();
    const auto resultShows = [&] { return screens->result() != nullptr && screens->result()->isVisible(); };
    const bool shown = RunUntil(resultShows, kMinute);
    StopPilot();
    Run(0.6f);  // its entrance has settled
    return shown;
}

void ScreenTour::Retry() {
    auto* screens = host_->container().Resolve<Main::UI::IUIService>().get();
    if (auto* result = dynamic_cast<Main::UI::Details::UIResult*>(screens->result())) {
        result->OnRetryButton();
    }
    Step();
}

Engine::Image ScreenTour::Capture() {
    host_->window().host().CaptureNextFrame();
    Step();
    return host_->window().host().capturedFrame();
}

std::vector<Engine::DrawnText> ScreenTour::DrawnTexts() const {
    std::vector<Engine::DrawnText> texts;
    auto canvases = Engine::ScreenPointer::Canvases(host_->runtime().scene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto drawn = (*it)->DrawnTexts(Engine::GlyphAtlas::Default());
        texts.insert(texts.end(), drawn.begin(), drawn.end());
    }
    return texts;
}

}  // namespace Testing
