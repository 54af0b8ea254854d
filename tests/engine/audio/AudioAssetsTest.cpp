/*
 * Loads the game's own audio assets through the asset store and checks the exact set of clips, the
 * mixer's groups and the parameters that can be set on it.
 */
#include "engine/audio/AudioAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "tests/support/AssetFolder.h"

namespace {

const std::filesystem::path kAssets = Testing::AssetFolder::Shipped();

TEST(AudioAssets, TheGamesClipsAndMixerLoadThroughTheAssetStore) {
    Engine::AssetStore store(kAssets);
    // Has to come before the loads, since asking the store for a kind without a loader throws.
    Engine::RegisterAudioAssets(store);

    auto clips = store.LoadAll<Engine::AudioClip>("Audios");
    ASSERT_TRUE(clips);
    std::vector<std::string> names;
    for (const auto& clip : *clips) {
        names.push_back(clip->name());
    }
    // Sorted so that the comparison does not depend on listing order. The list is exact: a clip
    // added to or removed from the folder has to be changed here too.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ball_bounce", "button_click", "death", "fever_on",
                                               "fever_ready", "level_clear", "music_loop", "pad_break",
                                               "pass_accent_1", "pass_accent_2", "pass_accent_3",
                                               "pass_accent_4", "pass_accent_5", "pass_accent_6",
                                               "pass_accent_7", "pass_accent_8"}));

    auto mixer = store.Load<Engine::AudioMixer>("Audios/Main");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Sfx").size(), 1u);
    EXPECT_TRUE(mixer->SetFloat("MusicVol", -10));
    EXPECT_TRUE(mixer->SetFloat("SfxVol", 5));
}

}  // namespace
