// The audio service under the game's load, heard through OpenAL's wave driver: 10 s of 30
// effects a second (bounce and break alternating, fever and click sounds among them) in a child
// process, then every fever and click sound is looked for in the recording. The child notes
// where in the output each effect was asked for by the device's own clock, before and after the
// request, so a mixer thread that runs late or a first play's decoding on a busy machine does not
// move the places looked at.
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/openal/OpenALBackend.h"
#include "engine/core/Runtime.h"
#include "framework/audio/details/AudioService.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/wave/RecordedWave.h"

namespace {

namespace fs = std::filesystem;
using Quor::Audio::SoundPriority;

const fs::path kAssets = Testing::AssetFolder::Shipped();
constexpr int kRate = 44100;
constexpr int kEffects = 300;  // 10 s at 30 a second

struct Request {
    const char* clip;
    SoundPriority priority;
};

// Every 60th effect a fever sound, every 15th a click, bounce and break between.
Request RequestAt(int index) {
    if (index % 60 == 30) {
        return index % 120 == 30 ? Request{"fever_ready", SoundPriority::High}
                                 : Request{"fever_on", SoundPriority::High};
    }
    if (index % 15 == 7) {
        return {"button_click", SoundPriority::High};
    }
    return index % 2 == 0 ? Request{"ball_bounce", SoundPriority::Low}
                          : Request{"pad_break", SoundPriority::Normal};
}

// Frames the device has mixed so far: the place in the wave file where a sound starts now.
long long DeviceFrames() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    get(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return nanoseconds * kRate / 1000000000LL;
}

// Plays the load into `wave` and lists each request ("clip frame") in `log`. Runs in the child.
[[noreturn]] void PlayTheLoad(const fs::path& wave, const fs::path& log) {
    try {
        fs::path config = wave;
        config.replace_extension(".conf");
        std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = " << kRate
                              << "\nchannels = mono\nsample-type = float32\n"
                              << "output-limiter = false\n"
                              << "[wave]\nfile = " << wave.string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        Engine::AudioSystem system(Engine::OpenALBackend::Open());
        if (alcIsExtensionPresent(alcGetContextsDevice(alcGetCurrentContext()),
                                  "ALC_SOFT_device_clock") != ALC_TRUE) {
            std::fprintf(stderr, "no device clock\n");
            _exit(4);
        }
        // The child ends with _exit, so its data folder lives in the run's folder, removed at the end.
        const fs::path data = Testing::TempDir::OfThisRun() / "audio-load-data";
        Engine::Runtime runtime(Engine::RuntimeOptions{data});
        auto store = std::make_shared<Engine::AssetStore>(kAssets);
        Engine::RegisterAudioAssets(*store);
        Quor::Resource::Details::ResourceService resources(store, {});
        Quor::Audio::AudioSetting setting;
        setting.audioDir = "Audios/";
        setting.pitchRange = 0;  // the sounds as recorded, so the search can match them exactly
        Quor::Audio::Details::AudioService audio(setting, resources, runtime, system);

        std::ofstream requests(log);
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        auto last = start;
        auto frameUntil = [&](Clock::time_point until) {
            while (Clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
                auto now = Clock::now();
                runtime.Step(std::chrono::duration<float>(now - last).count());
                last = now;
            }
        };
        // Never faster than 30 a second: a request held up does not bring the next ones at once.
        constexpr auto kPeriod = std::chrono::microseconds(1000000 / 30);
        auto due = start;
        for (int index = 0; index < kEffects; ++index) {
            frameUntil(due);
            Request request = RequestAt(index);
            // A clip's first play decodes it, which a busy machine can stretch past the window
            // looked in: the request spans both clock reads.
            const long long asked = DeviceFrames();
            audio.PlayRandomPitch(audio.audioClips().at(request.clip), request.priority);
            requests << request.clip << ' ' << asked << ' ' << DeviceFrames() << '\n';
            due = std::max(due, Clock::now()) + kPeriod;
        }
        frameUntil(Clock::now() + std::chrono::milliseconds(1500));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(2);
    }
    _exit(0);  // the device closed above, which finished the file
}

// The best normalised correlation of `sound` with the recording at a start in [from, to].
double BestMatch(const std::vector<float>& recording, const std::vector<float>& sound,
                 long long from, long long to) {
    double soundEnergy = 0;
    for (float s : sound) {
        soundEnergy += double(s) * s;
    }
    double best = 0;
    for (long long at = std::max(0LL, from); at <= to; ++at) {
        if (at + static_cast<long long>(sound.size()) > static_cast<long long>(recording.size())) {
            break;
        }
        double dot = 0;
        double energy = 0;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            float r = recording[static_cast<std::size_t>(at) + i];
            dot += double(r) * sound[i];
            energy += double(r) * r;
        }
        if (energy > 0) {
            best = std::max(best, dot / std::sqrt(energy * soundEnergy));
        }
    }
    return best;
}

TEST(AudioServiceWave, AtThirtyEffectsASecondEveryFeverAndClickSoundIsHeard) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The run's folder: the child runs this test again from its start, in a new process.
    fs::path wave = Testing::TempDir::OfThisRun() / "ringfall_audio_load.wav";
    fs::path log = Testing::TempDir::OfThisRun() / "ringfall_audio_load.txt";
    fs::remove(wave);
    fs::remove(log);
    EXPECT_EXIT(PlayTheLoad(wave, log), testing::ExitedWithCode(0), "");

    std::vector<float> recording = Testing::ReadMono(wave);
    ASSERT_GT(recording.size(), static_cast<std::size_t>(10 * kRate));
    std::map<std::string, std::vector<float>> sounds;
    for (const char* name : {"fever_ready", "fever_on", "button_click"}) {
        auto clip = Engine::AudioClip::LoadFile(kAssets / "Audios" / (std::string(name) + ".ogg"));
        ASSERT_EQ(clip->frequency(), kRate);
        std::vector<float>& sound = sounds[name];
        for (std::int16_t sample : clip->data()) {
            sound.push_back(static_cast<float>(sample) / 32768.0f);
        }
    }

    std::ifstream in(log);
    int looked = 0;
    std::string clip;
    long long frame = 0;
    long long played = 0;  // the device clock once the request returned
    // A sound heard whole among the others matches from about 0.38 up; where it was not
    // asked for, the best match stays under 0.17.
    constexpr double kHeard = 0.27;
    // The sound starts within a few mixer updates of the device clock read before asking, or of
    // the one read after.
    const long long before = kRate / 100;
    const long long after = kRate / 10;
    while (in >> clip >> frame >> played) {
        auto sound = sounds.find(clip);
        if (sound == sounds.end()) {
            continue;
        }
        ++looked;
        double match = BestMatch(recording, sound->second, frame - before, played + after);
        EXPECT_GT(match, kHeard) << clip << " at " << double(frame) / kRate << " s was not heard";
        // Where it was not asked for, the same search finds nothing: it tells sounds apart.
        long long elsewhere = played + kRate * 35 / 100;
        double absent = BestMatch(recording, sound->second, elsewhere - before, elsewhere + after);
        EXPECT_LT(absent, kHeard) << clip << " heard at " << double(elsewhere) / kRate << " s";
    }
    EXPECT_EQ(looked, 5 + 20);
}

}  // namespace
