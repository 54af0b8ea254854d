// The composition root as the scenes meet it: application-wide services built once and shared
// by both scenes, with the settings the application gives them.
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/details/GameApp.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "framework/ads/AdsSetting.h"
#include "framework/ads/details/AdsService.h"
#include "framework/audio/details/AudioService.h"
#include "framework/info/IInfoService.h"
#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"
#include "tests/support/app/AppFixture.h"

namespace AppTesting {
namespace {

using Main::App::AppConfig;

class CompositionTest : public AppFixture {};

TEST_F(CompositionTest, TheAudioServiceIsOneObjectForBothScenesWithItsSettings) {
    Open();
    auto fromSplash = host().sceneContainer()->Resolve<Quor::Audio::IAudioService>();
    GoGame();
    ASSERT_EQ(sceneIndex(), 1);
    auto fromGame = host().sceneContainer()->Resolve<Quor::Audio::IAudioService>();
    EXPECT_EQ(fromSplash, fromGame);
    auto* audio = dynamic_cast<Quor::Audio::Details::AudioService*>(fromGame.get());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->setting().audioDir, "Audios/");
    EXPECT_EQ(audio->setting().sourceCount, 8);
    EXPECT_FLOAT_EQ(audio->setting().pitchRange, 0.05f);
    EXPECT_EQ(audio->setting().mixer, App<AppConfig>()->audioMixer.asset());
    EXPECT_NE(audio->setting().mixer, nullptr);
}

TEST_F(CompositionTest, OneApplicationObjectAnswersAllThreeAndOutlivesTheSplash) {
    Open();
    auto app = App<Main::App::Details::GameApp>();
    EXPECT_EQ(static_cast<Main::App::IGameApp*>(app.get()), App<Main::App::IGameApp>().get());
    EXPECT_EQ(static_cast<Main::App::ISceneController*>(app.get()), App<Main::App::ISceneController>().get());
    EXPECT_FALSE(app->devmode()) << "the splash switches developer mode off";
    EXPECT_EQ(runtime().time().targetFrameRate(), 60);
    GoGame();
    EXPECT_EQ(App<Main::App::Details::GameApp>(), app);
    EXPECT_TRUE(app->alive());
    EXPECT_EQ(app->gameworld(), &world());
    // Loading the game scene again builds a new world, which registers in turn.
    GoGame();
    EXPECT_EQ(app->gameworld(), &world());
}

TEST_F(CompositionTest, TheAdsStartOnTheFirstFrameWithTheGameIdOfTheSettings) {
    Open();
    const std::string gameId = App<AppConfig>()->ads.gameId;
    EXPECT_FALSE(gameId.empty());
    EXPECT_EQ(App<Quor::Ads::AdsSetting>()->gameId, gameId);
    auto* ads = dynamic_cast<Quor::Ads::Details::AdsService*>(App<Quor::Ads::IAdsService>().get());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->setting().gameId, gameId);
    EXPECT_TRUE(Engine::DesktopAdsSdk::Platform().initialized());
    EXPECT_EQ(Engine::DesktopAdsSdk::Platform().gameId(), gameId);
}

TEST_F(CompositionTest, TheRecordServiceIsHandedOutWithLevelsAndPadsLoaded) {
    Open();
    auto infos = App<Quor::Info::IInfoService>();
    EXPECT_EQ(infos, App<Main::App::Details::GameApp>()->infoService());
    EXPECT_FALSE(infos->GetAllIDs<Main::Info::HelixLevelInfo>().empty());
    auto first = infos->GetAllInfos<Main::Info::HelixLevelInfo>().front();
    EXPECT_FALSE(infos->GetInfos<Main::Info::HelixPadInfo>(first->pad_id).empty());
}

}  // namespace
}  // namespace AppTesting
