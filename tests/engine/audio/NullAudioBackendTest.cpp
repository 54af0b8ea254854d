/*
 * Checks that the silent backend keeps time as if it were playing. A voice's position follows from
 * the clock, the pitch and the pauses, and the tests move that clock by hand, so no test has to
 * sleep.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include "tests/support/ToneClip.h"

namespace {

// A voice of the null backend on a clock the test moves.
class NullVoiceTest : public testing::Test {
protected:
    // The backend's clock reads this through the lambda. Starting at 100 exposes a voice that
    // mistakes clock time for elapsed time.
    double now = 100;
    Engine::NullAudioBackend backend{[this] { return now; }};
    std::unique_ptr<Engine::IAudioVoice> voice = backend.CreateVoice();
    std::shared_ptr<Engine::AudioClip> clip = Testing::ToneClip("one second", 1.0f);
};

TEST_F(NullVoiceTest, PlaysForTheClipLengthDividedByPitch) {
    voice->SetClip(clip);
    voice->SetPitch(2);
    voice->Play();
    // At pitch 2, 0.45 s covers 0.9 s of the clip; the further 0.1 s brings it to 1.1 s, past the
    // end.
    now += 0.45;
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.9f, 1e-4f);
    now += 0.1;
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(NullVoiceTest, PauseHoldsThePositionAndResumeContinues) {
    voice->SetClip(clip);
    voice->Play();
    now += 0.3;
    voice->Pause();
    now += 10;
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.3f, 1e-4f);
    voice->Resume();
    // Continues from 0.3: now at 0.9 of the one-second clip, and at 1.1 after the next step.
    now += 0.6;
    EXPECT_TRUE(voice->IsPlaying());
    now += 0.2;
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(NullVoiceTest, LoopingKeepsPlayingAndWrapsItsTime) {
    voice->SetClip(clip);
    voice->SetLooping(true);
    voice->Play();
    now += 2.25;
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.25f, 1e-4f);
}

TEST_F(NullVoiceTest, AFinishedVoiceStaysFinishedWhenItsSettingsChange) {
    voice->SetClip(clip);
    voice->Play();
    now += 1.5;
    // The clip ended at 1 s. If the 1.5 s were simply rescaled by the new pitch, the position
    // would be 0.75 s and the voice would come back to life.
    voice->SetPitch(0.5f);
    voice->SetLooping(false);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(NullVoiceTest, NothingPlaysWithoutAClipAndANewClipStops) {
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    voice->SetClip(clip);
    voice->Play();
    voice->SetClip(Testing::ToneClip("other", 1.0f));
    EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
