// The music loop as a player hears it: the whole application started headless on the shipped
// assets, from the splash on.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/details/AppHost.h"
#include "app/details/GameApp.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "framework/audio/details/AudioService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace {

using Quor::Audio::Details::AudioService;

TEST(MusicTest, LoopsFromTheSplashAtTheStoredVolumeAndDucksWhileTheGameIsPaused) {
    Testing::TempDir data;
    std::ofstream(data.path() / "settings.json") << R"({"MusicVol": 0.3})";
    Main::App::Details::AppHostSettings settings;
    settings.display.headless = true;
    settings.dataDir = data.path();
    settings.assetRoot = Testing::AssetFolder::Shipped();
    Main::App::Details::AppHost host(settings);
    host.Start();
    for (int i = 0; i < 3; ++i) host.runtime().Step(1.0f / 60.0f);

    auto audio = std::dynamic_pointer_cast<AudioService>(host.container().Resolve<Quor::Audio::IAudioService>());
    ASSERT_NE(audio, nullptr);
    Engine::AudioSource& music = *audio->musicSource();
    EXPECT_EQ(audio->GetCurrentMusicName(), Main::App::Details::GameApp::kMusic);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop());
    float decibel = 0;
    ASSERT_TRUE(audio->setting().mixer->GetFloat(AudioService::KEY_MUSIC_VOLUME, decibel));
    EXPECT_FLOAT_EQ(decibel, AudioService::VolumeToDecibel(0.3f));
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);

    host.runtime().time().Pause();  // the pause panel, or a rewarded video
    host.runtime().Step(1.0f / 60.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), AudioService::kDuckedMusicVolume);
    host.runtime().time().Resume();
    host.runtime().Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
}

}  // namespace
