/*
 * Checks a mixer built from JSON text, from its group tree to the gain heard on a source.
 * Parameters set the volume of a group in decibels, and a source's effective gain is its own
 * volume times the gains of its group and the groups above it. Changes must show at once on
 * sources that are already routed. Broken assets must be refused with an error naming the file and
 * the place in it.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

// SfxUI hangs below Sfx so that the tests can follow a change through a child group. Groups
// without a "volume" start at 0 dB.
constexpr const char* kGameMixer = R"({
  "groups": [ { "name": "Master" },
              { "name": "Music", "parent": "Master", "volume": -6 },
              { "name": "Sfx", "parent": "Master" },
              { "name": "SfxUI", "parent": "Sfx" } ],
  "parameters": [ { "name": "MusicVol", "group": "Music" },
                  { "name": "SfxVol", "group": "Sfx" },
                  { "name": "MasterVol", "group": "Master" } ]
})";

class AudioMixerTest : public testing::Test {
protected:
    Engine::AudioSystem system{std::make_unique<Engine::NullAudioBackend>()};
    std::shared_ptr<Engine::AudioMixer> mixer =
        Engine::AudioMixer::FromJson(kGameMixer, "Main", "Main.json");
};

TEST_F(AudioMixerTest, GroupsAreFoundByPartOfTheirPathInListedOrder) {
    auto sfx = mixer->FindMatchingGroups("Sfx");
    ASSERT_EQ(sfx.size(), 2u);
    EXPECT_EQ(sfx[0]->path(), "Master/Sfx");
    EXPECT_EQ(sfx[1]->path(), "Master/Sfx/SfxUI");
    EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());
}

TEST_F(AudioMixerTest, ParametersStartAtTheGroupVolumesOfTheAsset) {
    // Starts at a value that neither parameter holds, so a GetFloat that returned true without
    // writing would be caught.
    float value = 1;
    ASSERT_TRUE(mixer->GetFloat("MusicVol", value));
    EXPECT_FLOAT_EQ(value, -6);
    ASSERT_TRUE(mixer->GetFloat("SfxVol", value));
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_FALSE(mixer->SetFloat("Nope", 3));
}

TEST_F(AudioMixerTest, ParameterChangesReachRoutedSourcesAtOnceThroughChildGroups) {
    Engine::AudioSource effect(system);
    Engine::AudioSource button(system);
    Engine::AudioSource music(system);
    effect.outputAudioMixerGroup_set(mixer->FindMatchingGroups("Sfx")[0]);
    button.outputAudioMixerGroup_set(mixer->FindMatchingGroups("SfxUI")[0]);
    music.outputAudioMixerGroup_set(mixer->FindMatchingGroups("Music")[0]);
    button.volume_set(0.5f);
    // The gain is 10^(-6/20), about 0.501; Master stands at 0 dB and leaves it unchanged.
    EXPECT_NEAR(music.effectiveGain(), 0.501f, 0.001f);  // -6 dB

    ASSERT_TRUE(mixer->SetFloat("SfxVol", 20));
    // 20 dB is a factor of ten. The button sits in the child group and has its own volume of 0.5,
    // so it ends at 0.5 * 10 = 5.
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 10);
    EXPECT_FLOAT_EQ(button.effectiveGain(), 5);
    // -80 dB counts as full silence, and a gain of zero at the root silences both branches, even
    // Sfx with its factor of ten.
    ASSERT_TRUE(mixer->SetFloat("MasterVol", -80));
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 0);
    EXPECT_FLOAT_EQ(music.effectiveGain(), 0);
}

TEST(AudioMixerGroup, DecibelsMapToLinearGain) {
    EXPECT_FLOAT_EQ(Engine::AudioMixerGroup::DecibelsToGain(0), 1);
    EXPECT_FLOAT_EQ(Engine::AudioMixerGroup::DecibelsToGain(20), 10);
    // The gain is 10^(dB/20), so -40 gives 0.01. The same formula would give 0.0001 at -80, but
    // from there down the result has to be zero.
    EXPECT_NEAR(Engine::AudioMixerGroup::DecibelsToGain(-40), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(Engine::AudioMixerGroup::DecibelsToGain(-80), 0);
    EXPECT_FLOAT_EQ(Engine::AudioMixerGroup::DecibelsToGain(-200), 0);
}

// A broken asset and a piece of text that its error message must contain.
struct BadMixer {
    const char* text;
    const char* mentions;
};

class AudioMixerAsset : public testing::TestWithParam<BadMixer> {};

TEST_P(AudioMixerAsset, BadContentIsRefusedNamingTheFileAndThePlace) {
    try {
        Engine::AudioMixer::FromJson(GetParam().text, "m", "Audios/Main.mixer");
        FAIL() << "accepted " << GetParam().text;
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("Audios/Main.mixer"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

// Places are counted from zero, and for a duplicate it is the second entry that gets named, hence
// groups[1] and parameters[1]. The volume 2e2448 is well-formed but too large for a double, and
// has to be refused while parsing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerAsset,
    testing::Values(
        BadMixer{"{ \"groups\": [", "not valid JSON"}, BadMixer{"[1, 2]", "JSON object"},
        BadMixer{R"({"groups": [{"name": "A", "volume": 2e2448}]})", "not valid JSON"},
        BadMixer{R"({"groups": {"name": "Master"}})", "\"groups\" must be a list"},
        BadMixer{R"({"groups": [{"volume": 3}]})", "groups[0]: missing \"name\""},
        BadMixer{R"({"groups": [{"name": "A", "volume": "loud"}]})", "\"loud\""},
        BadMixer{R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1]"},
        BadMixer{R"({"groups": [{"name": "Sfx", "parent": "Master"}]})", "\"Master\""},
        BadMixer{R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "B"}]})",
                 "parameters[0]: no group \"B\""},
        BadMixer{R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "A"},
                                                                            {"name": "V", "group": "A"}]})",
                 "parameters[1]"}));

}  // namespace
