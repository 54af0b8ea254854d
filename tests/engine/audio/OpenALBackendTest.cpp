// OpenAL Soft through its null driver (ctest sets ALSOFT_DRIVERS=null), and through its wave
// driver in child processes, since the driver is fixed when OpenAL first starts in a process.
#include "engine/backends/openal/OpenALBackend.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneClip.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls until the source stops, and gives up after ten seconds so that a stuck source fails the
// test instead of hanging it.
bool WaitUntilStopped(const Engine::AudioSource& source) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (source.isPlaying()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(OpenALBackend, SourcesPlayPauseResumeAndFinishOnTheNullDriver) {
    Engine::AudioSystem system(Engine::OpenALBackend::Open());
    Engine::AudioSource source(system);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "played without a clip";

    source.clip_set(Testing::ToneClip("tone", 0.2f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // At pitch 4 the 0.2 s tone is over in 50 ms, which keeps the wait short.
    source.pitch_set(4);
    source.Play();
    EXPECT_TRUE(WaitUntilStopped(source));
    source.loop_set(true);
    source.Play();
    // Twice the clip's length at this pitch, so a source that ignored the loop flag would have
    // stopped by now.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(source.isPlaying()) << "a looping clip of 50 ms stopped";
}

TEST(OpenALBackend, AClipCanPlayOnManySourcesAndOutliveThem) {
    Engine::AudioSystem system(Engine::OpenALBackend::Open());
    // Lives outside the inner block, so both sources are destroyed before the clip is.
    auto clip = Testing::ToneClip("shared", 1.0f);
    {
        Engine::AudioSource first(system);
        Engine::AudioSource second(system);
        first.clip_set(clip);
        second.clip_set(clip);
        first.Play();
        second.Play();
        EXPECT_TRUE(first.isPlaying() && second.isPlaying());
        // Taking the clip off one source stops that source and must not disturb the other one
        // sharing it.
        second.clip_set(nullptr);
        EXPECT_FALSE(second.isPlaying());
        EXPECT_TRUE(first.isPlaying());
    }
    // The end of the earlier sources must not have released what the clip needs to play again.
    Engine::AudioSource later(system);
    later.clip_set(clip);
    later.Play();
    EXPECT_TRUE(later.isPlaying());
}

// A muted run decodes no sound, yet each plays and ends as long as it lasts; heard again, the
// clip decodes.
TEST(OpenALBackend, WhileMutedNothingIsDecodedAndSoundsStillLastTheirLength) {
    const fs::path audios = Testing::AssetFolder::Shipped() / "Audios";
    auto effect = Engine::AudioClip::LoadFile(audios / "ball_bounce.ogg");
    auto music = Engine::AudioClip::LoadFile(audios / "music_loop.ogg");
    Engine::AudioSystem system(Engine::OpenALBackend::Open(5.0f));
    system.muted_set(true);
    Engine::AudioSource source(system);
    Engine::AudioSource musicSource(system);
    source.clip_set(effect);
    musicSource.clip_set(music);
    musicSource.loop_set(true);
    const auto started = std::chrono::steady_clock::now();
    source.Play();
    musicSource.Play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(WaitUntilStopped(source));
    const double lasted = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(lasted, effect->length() - 0.05);
    EXPECT_TRUE(musicSource.isPlaying());
    EXPECT_GT(musicSource.time(), 0.0f);
    EXPECT_FALSE(effect->decoded());
    EXPECT_FALSE(music->decoded());

    system.muted_set(false);
    source.clip_set(effect);
    source.Play();
    EXPECT_TRUE(effect->decoded());
}

// [SECTION] child processes with their own OpenAL configuration

// Plays a 0.4 s tone of 440 Hz at pitch 2 into a wave file, then exits 0. Runs in the child.
[[noreturn]] void PlayIntoWaveFile(const fs::path& wave, bool muted) {
    // The exit code tells the parent what happened: 0 for a finished tone, 2 for an exception, 3
    // for a tone that never ended.
    try {
        fs::path config = wave;
        config.replace_extension(".conf");
        std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave.string()
                              << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        // The final 1 overwrites the null driver that ctest puts in the environment. Both
        // variables have to be set before the backend opens, because OpenAL reads them when it
        // starts.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        {
            Engine::AudioSystem system(Engine::OpenALBackend::Open());
            system.muted_set(muted);
            Engine::AudioSource source(system);
            source.clip_set(Testing::ToneClip("tone", 0.4f, 440.0f));
            source.pitch_set(2);
            source.Play();
            if (!WaitUntilStopped(source)) {
                std::fprintf(stderr, "the tone never finished\n");
                _exit(3);
            }
            std::this_thread::sleep_for(150ms);  // let the mixer write out what it holds
        }                                        // closing the device finishes the file
        // _exit runs no destructors, so the device has to be closed by the end of the block above;
        // otherwise the wave file could be left incomplete.
        _exit(0);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(2);
    }
}

struct Recording {
    int frames = 0;
    int rate = 0;
    // Frame numbers of the first and last loud frame; both stay -1 when the recording is silent.
    int firstLoud = -1;
    int lastLoud = -1;
    int zeroCrossings = 0;  // of the first channel between the first and last loud frame
};

// Measures where the sound begins and ends and how often it changes sign, looking at the first
// channel only. A file that cannot be opened is reported as a test failure and gives an empty
// result with rate 0.
Recording Analyse(const fs::path& wave) {
    Recording result;
    SF_INFO info{};
    SNDFILE* file = sf_open(wave.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << wave << ": " << sf_strerror(nullptr);
        return result;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    result.frames = static_cast<int>(sf_readf_float(file, samples.data(), info.frames));
    result.rate = info.samplerate;
    sf_close(file);
    // Samples are interleaved, so frame times channels lands on the first channel of that frame.
    auto at = [&](int frame) { return samples[static_cast<std::size_t>(frame * info.channels)]; };
    for (int frame = 0; frame < result.frames; ++frame) {
        if (std::abs(at(frame)) > 0.01f) {
            if (result.firstLoud < 0) {
                result.firstLoud = frame;
            }
            result.lastLoud = frame;
        }
    }
    // Starts one past the first loud frame because each step looks back at the one before. In a
    // silent file both marks are -1, so the loop would start at 0, already past the end, and does
    // nothing.
    for (int frame = result.firstLoud + 1; frame <= result.lastLoud && frame > 0; ++frame) {
        if ((at(frame - 1) < 0) != (at(frame) < 0)) {
            ++result.zeroCrossings;
        }
    }
    return result;
}

// In the folder of this run: the death-test child that writes the file runs in a new process.
fs::path WavePath(const char* name) {
    return Testing::TempDir::OfThisRun() / name;
}

TEST(OpenALWaveOutput, AClipAtPitchTwoSoundsForHalfItsLengthAnOctaveHigher) {
    // The threadsafe style starts the test program afresh for the child, so OpenAL has not yet
    // fixed its driver there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path wave = WavePath("ringfall_openal_pitch.wav");
    // Removed first, so that a leftover file cannot pass for the child's output.
    fs::remove(wave);
    EXPECT_EXIT(PlayIntoWaveFile(wave, false), testing::ExitedWithCode(0), "");

    Recording recording = Analyse(wave);
    ASSERT_GT(recording.rate, 0);
    ASSERT_GE(recording.firstLoud, 0) << "the file holds only silence";
    // The + 1 counts both end frames.
    double seconds =
        static_cast<double>(recording.lastLoud - recording.firstLoud + 1) / recording.rate;
    EXPECT_NEAR(seconds, 0.2, 0.005);
    // A sine crosses zero twice per cycle. 880 Hz for 0.2 s is 176 cycles or about 352 crossings,
    // and 352 / 2 / 0.2 gives 880 again.
    double frequency = recording.zeroCrossings / 2.0 / seconds;
    EXPECT_NEAR(frequency, 880, 15);
}

TEST(OpenALWaveOutput, MutedOutputIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path wave = WavePath("ringfall_openal_muted.wav");
    fs::remove(wave);
    EXPECT_EXIT(PlayIntoWaveFile(wave, true), testing::ExitedWithCode(0), "");

    Recording recording = Analyse(wave);
    // Asks for more than a tenth of a second of frames, so that an empty or missing file does not
    // count as silence.
    EXPECT_GT(recording.frames, recording.rate / 10) << "nothing was written";
    EXPECT_EQ(recording.firstLoud, -1) << "sound at frame " << recording.firstLoud;
}

// Plays a tone through a mixer group at `decibels` into its own wave file. Runs in the child.
// One file per level: the wave driver mixes when its thread runs, so pauses between tones in one
// file are not to be trusted on a busy machine.
[[noreturn]] void PlayAtLevel(const fs::path& wave, float decibels) {
    fs::path config = wave;
    config.replace_extension(".conf");
    std::ofstream(config) << "[wave]\nfile = " << wave.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    {
        Engine::AudioSystem system(Engine::OpenALBackend::Open());
        Engine::AudioMixer mixer("levels");
        auto group = mixer.AddGroup("Sfx");
        Engine::AudioSource source(system);
        source.outputAudioMixerGroup_set(group);
        source.clip_set(Testing::ToneClip("tone", 0.15f, 440.0f));
        // Set after routing and before Play, so the whole tone is heard at this level.
        group->volumeDb_set(decibels);
        source.Play();
        if (!WaitUntilStopped(source)) {
            _exit(3);
        }
        std::this_thread::sleep_for(150ms);  // let the mixer write out what it holds
    }
    _exit(0);
}

// Loudest sample of the first channel.
float Peak(const fs::path& wave) {
    SF_INFO info{};
    SNDFILE* file = sf_open(wave.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << wave << ": " << sf_strerror(nullptr);
        return 0;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    // The loop below goes by the frames really read, not by the number the header promises.
    sf_count_t frames = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    float peak = 0;
    for (sf_count_t frame = 0; frame < frames; ++frame) {
        peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(frame * info.channels)]));
    }
    return peak;
}

TEST(OpenALWaveOutput, MixerGroupDecibelsScaleTheOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<float> peaks;
    // 0 dB comes first because the other two peaks are compared with it.
    for (float decibels : {0.0f, -20.0f, 6.0f}) {
        std::string name = "ringfall_openal_level" + std::to_string(static_cast<int>(decibels)) + ".wav";
        fs::path wave = WavePath(name.c_str());
        fs::remove(wave);
        EXPECT_EXIT(PlayAtLevel(wave, decibels), testing::ExitedWithCode(0), "");
        peaks.push_back(Peak(wave));
    }
    // The reference must be clearly audible before it is divided by; with silence the ratios would
    // mean nothing.
    ASSERT_GT(peaks[0], 0.05f);
    // Expected ratios are 10^(dB/20): -20 dB gives 0.1 and 6 dB gives about 1.995.
    EXPECT_NEAR(peaks[1] / peaks[0], 0.1f, 0.005f);
    EXPECT_NEAR(peaks[2] / peaks[0], 1.995f, 0.05f);
}

// Runs in the child. Naming a driver that does not exist leaves OpenAL without a device, so the
// choice of backend has to fall back to the null one.
[[noreturn]] void OpenWithoutDevice() {
    setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
    // Has to exist before the backend is opened, or the warning would go unrecorded.
    Testing::LogRecorder log;
    auto backend = Engine::AudioSystem::OpenBestBackend();
    Engine::AudioSystem system(std::move(backend));
    Engine::AudioSource source(system);
    source.clip_set(Testing::ToneClip("tone", 0.2f));
    source.Play();
    bool playsSilently = source.isPlaying() && system.backend().name() == "null";
    // The count is checked first, so Lines()[0] is read only when a line is there. The warning
    // also has to be the first thing logged.
    bool warnedOnce = log.Count(Engine::LogType::Warning) == 1 && log.Lines()[0].tag == "Audio";
    // EXPECT_EXIT matches its pattern against the child's stderr, so this line is part of the test
    // and also shows which half failed.
    std::fprintf(stderr, "silent=%d warned=%d\n", playsSilently, warnedOnce);
    _exit(playsSilently && warnedOnce ? 0 : 1);
}

TEST(AudioSystem, WithoutADeviceItWarnsOnceAndPlaysSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithoutDevice(), testing::ExitedWithCode(0), "silent=1 warned=1");
}

}  // namespace
