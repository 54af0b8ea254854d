// The game scene's test session runs the composition root players get: the scene resolves the
// shipped services, built with the shipped settings, and a double bound on top replaces a
// shipped binding for the scene without touching the shipped container.
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "framework/audio/details/AudioService.h"
#include "framework/info/IInfoService.h"
#include "game/info/HelixLevelInfo.h"
#include "tests/game/GameSceneFixture.h"
#include "ui/IUIService.h"

namespace GameTesting {
namespace {

class GameSessionTest : public GameSceneFixture {};

TEST_F(GameSessionTest, TheSceneRunsOnTheShippedServicesAndSettings) {
    Start();
    Engine::Container& scene = *session().scene();
    Engine::Container& shipped = session().shipped();

    auto audio = scene.Resolve<Quor::Audio::IAudioService>();
    EXPECT_EQ(audio, shipped.Resolve<Quor::Audio::IAudioService>());
    const auto& setting = dynamic_cast<Quor::Audio::Details::AudioService&>(*audio).setting();
    EXPECT_EQ(setting.sourceCount, Quor::Audio::AudioSetting{}.sourceCount);
    EXPECT_EQ(setting.mixer, shipped.Resolve<Main::App::AppConfig>()->audioMixer.asset());
    EXPECT_NE(setting.mixer, nullptr) << "the shipped mixer groups the game's sounds";

    EXPECT_NE(scene.Resolve<Main::UI::IUIService>()->setting().buttonSound, nullptr)
        << "every button clicks with the shipped sound";
    // The records come preloaded, as the application hands them out.
    EXPECT_FALSE(shipped.Resolve<Quor::Info::IInfoService>()->GetAllIDs<Main::Info::HelixLevelInfo>().empty());
}

TEST_F(GameSessionTest, DoublesGoOnTopOfTheShippedBindings) {
    config().ball.reboundForce = 3.5f;
    Start();
    EXPECT_FLOAT_EQ(world().config().ball.reboundForce, 3.5f);
    EXPECT_FALSE(session().shipped().HasBinding<Main::Game::Details::GameConfig>())
        << "the shipped root reads the settings asset in the scene";
    EXPECT_EQ(session().scene()->Resolve<Quor::AInput::IHandHeld>(), handHeld);
}

}  // namespace
}  // namespace GameTesting
