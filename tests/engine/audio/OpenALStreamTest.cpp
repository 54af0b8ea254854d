// Clips played streamed (decoded a chunk at a time into a queue of OpenAL buffers): their
// transport on the null driver, and what they sound like through the wave driver in a child.
#include "engine/backends/openal/OpenALStream.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/openal/OpenALBackend.h"
#include "tests/support/TempDir.h"
#include "tests/support/wave/RecordedWave.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRate = 44100;
constexpr float kStreamFrom = 1.0f;  // seconds: the clips below stream
constexpr std::size_t kClipFrames = kRate * 6 / 5;  // 1.2 s, not a whole number of chunks

// Noise from a fixed seed, each stretch unlike any other, so a gap or a skipped chunk shows.
std::vector<std::int16_t> Noise() {
    std::vector<std::int16_t> samples(kClipFrames);
    std::uint32_t state = 12345;
    for (auto& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<std::int16_t>(static_cast<int>(state >> 16) % 20000 - 10000);
    }
    samples[0] = 16000;  // the recording's first loud sample is the clip's first
    return samples;
}

std::shared_ptr<Engine::AudioClip> NoiseClip() {
    return std::make_shared<Engine::AudioClip>("noise", 1, kRate, Noise());
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds most = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(OpenALStream, AStreamedClipPlaysToItsEndPausesResumesAndLoops) {
    Engine::AudioSystem system(Engine::OpenALBackend::Open(kStreamFrom));
    Engine::AudioSource source(system);
    source.clip_set(NoiseClip());
    const auto started = std::chrono::steady_clock::now();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(WaitUntil([&] { return source.time() > 0.3f; }));
    source.Pause();
    const float held = source.time();
    EXPECT_FALSE(source.isPlaying());
    std::this_thread::sleep_for(100ms);
    EXPECT_FLOAT_EQ(source.time(), held) << "a paused stream moved on";
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));
    const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(played, 1.2 + 0.05) << "the whole clip and most of the pause (the mixer runs ahead a little)";
    EXPECT_EQ(source.time(), 0.0f);

    source.loop_set(true);
    source.Play();
    ASSERT_TRUE(WaitUntil([&] { return source.time() > 1.0f; }));
    ASSERT_TRUE(WaitUntil([&] { return source.time() < 0.5f; })) << "the loop did not come round";
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

// Plays the looped noise for about 2.5 rounds, turning its volume down to a quarter after
// 1.5 s, into `wave`. Runs in the child.
[[noreturn]] void PlayLoopIntoWave(const fs::path& wave) {
    try {
        fs::path config = wave;
        config.replace_extension(".conf");
        std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = " << kRate
                              << "\nchannels = mono\nsample-type = float32\noutput-limiter = false\n"
                              << "[wave]\nfile = " << wave.string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        {
            Engine::AudioSystem system(Engine::OpenALBackend::Open(kStreamFrom));
            Engine::AudioSource source(system);
            source.clip_set(NoiseClip());
            source.loop_set(true);
            source.Play();
            std::this_thread::sleep_for(1500ms);
            source.volume_set(0.25f);
            std::this_thread::sleep_for(1500ms);
            source.Stop();
            std::this_thread::sleep_for(150ms);
        }  // closing the device finishes the file
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(2);
    }
    _exit(0);
}

// Heard through the wave driver, the stream is the clip over and over without a seam or a gap,
// at the volume asked for.
TEST(OpenALStreamWave, ALoopedStreamSoundsAsTheClipRepeatedAtItsVolume) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path wave = Testing::TempDir::OfThisRun() / "ringfall_stream_loop.wav";
    fs::remove(wave);
    EXPECT_EXIT(PlayLoopIntoWave(wave), testing::ExitedWithCode(0), "");

    const std::vector<float> recording = Testing::ReadMono(wave);
    std::size_t start = 0;
    while (start < recording.size() && std::abs(recording[start]) < 0.01f) {
        ++start;
    }
    ASSERT_LT(start + 2 * kClipFrames, recording.size()) << "less than two rounds were heard";
    const std::vector<std::int16_t> clip = Noise();
    // Each window of 50 ms against the clip where it should be: the gain it was heard at, and
    // how far the recording strays from the clip at that gain.
    struct Window {
        double gain;
        double stray;
    };
    auto windowAt = [&](std::size_t from) {
        constexpr std::size_t kWindow = kRate / 20;
        double dot = 0, energy = 0;
        for (std::size_t i = from; i < from + kWindow; ++i) {
            const double expected = clip[(i - start) % kClipFrames] / 32768.0;
            dot += recording[i] * expected;
            energy += expected * expected;
        }
        const double gain = dot / energy;
        double stray = 0;
        for (std::size_t i = from; i < from + kWindow; ++i) {
            const double expected = clip[(i - start) % kClipFrames] / 32768.0;
            stray = std::max(stray, std::abs(recording[i] - gain * expected));
        }
        return Window{gain, stray};
    };
    const double loud = windowAt(start).gain;
    ASSERT_GT(loud, 0.2);
    int quiet = 0;
    // Past the end of the first round and its seam, and up to the second seam.
    for (std::size_t at = start; at + kRate / 20 < start + 2 * kClipFrames + kRate / 2 &&
                                 at + kRate / 20 < recording.size();
         at += kRate / 20) {
        const Window window = windowAt(at);
        if (std::abs(window.gain - loud / 4) < 0.01 * loud) {
            ++quiet;
        } else if (std::abs(window.gain - loud) > 0.01 * loud) {
            continue;  // the window where the volume changed
        }
        EXPECT_LT(window.stray, 0.002) << "at " << double(at - start) / kRate << " s";
    }
    EXPECT_GT(quiet, 10) << "the volume never came down";
}

}  // namespace
