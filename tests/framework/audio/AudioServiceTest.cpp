/*
 * Tests the audio service's effect pool, music, pauses, volumes and stored settings on a backend
 * that makes no sound. The fixture writes two tones to disk, loads them through the real resource
 * service, and each test then builds its own service with MakeService. Two clocks run apart:
 * adding to `now` moves playback along, while Step moves the engine's frames, which drive fades
 * and the limit on warnings. Results are read from the sources, the mixer's parameters, the
 * recorded log, and the settings file opened afresh.
 */
#include "framework/audio/details/AudioService.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogType;
using Quor::Audio::AudioSetting;
using Quor::Audio::ClipRef;
using Quor::Audio::SoundPriority;
using Quor::Audio::Details::AudioService;
using Quor::Audio::Details::EffectVoices;

// The service looks up the groups "Music" and "Sfx" by name. "MusicVol" and "SfxVol" serve twice,
// as mixer parameters here and as keys of the stored settings.
constexpr const char* kMixer = R"({
  "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" }, { "name": "Sfx", "parent": "Master" } ],
  "parameters": [ { "name": "MusicVol", "group": "Music" }, { "name": "SfxVol", "group": "Sfx" } ] })";

// Writes a mono 16-bit sine at 8000 samples a second, so 0.1 s gives 800 samples and 10 s gives
// 80000. The ASSERT leaves only this helper, not the test or constructor that called it.
void WriteTone(const fs::path& file, float seconds) {
    fs::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<short> samples(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i) * 0.3));
    }
    sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the WAV header, so the file must be closed before a service loads it.
    sf_close(out);
}

// The service in an engine on a fed clock, over real asset files (Audios/ holds "short" of
// 0.1 s and "long" of 10 s), playing on the null backend on a clock the test moves.
class AudioServiceTest : public Testing::EngineFixture {
protected:
    // Only the asset store and resource service are set up here. A test can still add files, swap
    // the mixer or write settings before it calls MakeService.
    AudioServiceTest() {
        WriteTone(assets.path() / "Audios/short.wav", 0.1f);
        WriteTone(assets.path() / "Audios/long.wav", 10.0f);
        auto store = std::make_shared<Engine::AssetStore>(assets.path());
        Engine::RegisterAudioAssets(*store);
        resources = std::make_unique<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{});
    }

    std::unique_ptr<AudioService> MakeService(bool withMixer = true) {
        AudioSetting setting;
        setting.audioDir = "Audios/";
        if (withMixer) {
            setting.mixer = mixer;
        }
        return std::make_unique<AudioService>(setting, *resources, runtime(), system);
    }

    /// The stored settings as a fresh start would read them from the file.
    Engine::StoredSettings Stored() const { return Engine::StoredSettings(dataDir()); }

    ClipRef Clip(const AudioService& service, const std::string& name) {
        return service.audioClips().at(name);
    }

    // Counts the pool's slots only, not the music source or the spares that are fading out. A slot
    // whose source has been destroyed counts as not playing, and so does a paused one.
    int Playing(const AudioService& service) const {
        int playing = 0;
        for (const auto& source : service.sfxSources()) {
            playing += source && source->isPlaying() ? 1 : 0;
        }
        return playing;
    }

    float MixerValue(const char* name) const {
        // Far below the lowest level the service sets, -80 dB, so a failed lookup cannot pass for
        // an expected value.
        float value = -1000;
        EXPECT_TRUE(mixer->GetFloat(name, value));
        return value;
    }

    Testing::AssetFolder assets;
    std::unique_ptr<Quor::Resource::Details::ResourceService> resources;
    // Playback time in seconds for the null backend. Its callback reads this member through
    // `this`, so `now` is declared before `system` and is valid for as long as the system lives.
    double now = 0;
    Engine::AudioSystem system{std::make_unique<Engine::NullAudioBackend>([this] { return now; })};
    std::shared_ptr<Engine::AudioMixer> mixer =
        Engine::AudioMixer::FromJson(kMixer, "Main", "Main.mixer");
};

TEST_F(AudioServiceTest, BuildsAPoolOfEightRoutedEffectSourcesAndALoopingMusicSource) {
    Testing::LogRecorder log;
    auto service = MakeService();
    ASSERT_EQ(service->sfxSources().size(), 8u);
    for (const auto& source : service->sfxSources()) {
        EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Sfx");
        EXPECT_FALSE(source->loop());
    }
    EXPECT_EQ(service->musicSource()->outputAudioMixerGroup()->name(), "Music");
    EXPECT_TRUE(service->musicSource()->loop());
    EXPECT_EQ(service->audioClips().size(), 2u);
    EXPECT_TRUE(service->audioClips().contains("short"));
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    EXPECT_TRUE(service->GetUseSFX());
    // With nothing stored, a volume is 0.5, which maps to 0 dB.
    EXPECT_FLOAT_EQ(service->GetMusicVolume(), 0.5f);
}

TEST_F(AudioServiceTest, SourcesLiveOnSoundObjectsKeptAcrossSceneLoads) {
    // Created before the service, so that reuse can be told from a second object of the same name.
    auto& existing = scene().CreateGameObject("_Sound");
    auto service = MakeService();
    Engine::GameObject* root = scene().Find("_Sound");
    ASSERT_EQ(root, &existing) << "an existing _Sound was not reused";
    EXPECT_TRUE(scene().SurvivesLoad(*root));
    ASSERT_EQ(root->transform().childCount(), 2);
    auto* music = root->transform().Find("Music");
    auto* sound = root->transform().Find("Sound");
    ASSERT_TRUE(music && sound);
    EXPECT_EQ(music->gameObject().GetComponents<Engine::AudioSource>(),
              std::vector<Engine::AudioSource*>{service->musicSource()});
    // The pool first, then the spares that carry cut-short effects while they fade.
    auto effects = sound->gameObject().GetComponents<Engine::AudioSource>();
    ASSERT_EQ(effects.size(), 8u + EffectVoices::kSpareCount);
    // The pool's order is the order of the components, which lets other tests speak of slot 0 or
    // slot 7.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(effects[i], service->sfxSources()[i].get());
    }
}

TEST_F(AudioServiceTest, OnceItsObjectsAreGoneTheServiceWarnsAndPlaysNothing) {
    auto service = MakeService();
    // Destroys the music source and the whole pool beneath a living service, whose handles then
    // test as null.
    scene().DestroyImmediate(*scene().Find("_Sound"));
    Testing::LogRecorder log;
    service->PlayMusic("long", true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Music source is null"));
    service->PlayRandomPitch(Clip(*service, "short"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "sources are not enough"));
    // These three calls have no expectation of their own: they must simply get through with no
    // sources left.
    service->PlaySound("short", true);
    service->StopAllSfx();
    service->PauseMusic();
    EXPECT_EQ(service->GetCurrentMusicName(), "");
}

TEST_F(AudioServiceTest, AMixerWithoutTheGroupsWarnsAndNoMixerIsSilent) {
    mixer =
        Engine::AudioMixer::FromJson(R"({"groups": [{"name": "Master"}]})", "Bare", "Bare.mixer");
    {
        // The inner scope ends this recorder before the next one starts, so the warnings about
        // missing groups do not count against the service without a mixer.
        Testing::LogRecorder log;
        auto service = MakeService();
        EXPECT_TRUE(log.Contains(LogType::Warning, "Not found Group : Music"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "Not found Group : Sfx"));
        EXPECT_EQ(log.Lines().front().tag, "AudioService");
        // A missing group costs only the routing: the source exists and has no output group.
        EXPECT_EQ(service->sfxSources().front()->outputAudioMixerGroup(), nullptr);
    }
    Testing::LogRecorder log;
    auto unrouted = MakeService(false);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(AudioServiceTest, WithAllEightMoreImportantRandomPitchWarnsButAForcedSoundTakesTheLast) {
    auto service = MakeService();
    ClipRef longClip = Clip(*service, "long");
    for (int i = 0; i < 8; ++i) {
        service->PlayRandomPitch(longClip, SoundPriority::High);
    }
    ASSERT_EQ(Playing(*service), 8);

    Testing::LogRecorder log;
    ClipRef shortClip = Clip(*service, "short");
    // Asks with the default priority, which is not enough to cut a High effect, so the request is
    // dropped with a warning.
    service->PlayRandomPitch(shortClip);
    EXPECT_TRUE(log.Contains(LogType::Warning, "sources are not enough"));
    service->PlaySound(shortClip, false);
    for (const auto& source : service->sfxSources()) {
        EXPECT_EQ(source->clip(), longClip) << "an unforced effect interrupted a source";
    }

    // Force ignores priority but takes one fixed victim, the last slot. Its pitch is 1 because
    // PlaySound draws no random pitch, and slot 6 shows that the rest of the pool is left alone.
    service->PlaySound(shortClip, true);
    const auto& last = *service->sfxSources().back();
    EXPECT_EQ(last.clip(), shortClip);
    EXPECT_FLOAT_EQ(last.pitch(), 1.0f);
    EXPECT_TRUE(last.isPlaying());
    EXPECT_EQ(service->sfxSources()[6]->clip(), longClip);
}

TEST_F(AudioServiceTest, WhenAllAreBusyTheOldestLeastImportantEffectFadesOutForTheNewOne) {
    auto service = MakeService();
    ClipRef longClip = Clip(*service, "long");
    ClipRef shortClip = Clip(*service, "short");
    const auto& pool = service->sfxSources();
    for (int i = 0; i < 8; ++i) {
        service->PlayRandomPitch(longClip, i % 2 == 0 ? SoundPriority::Normal : SoundPriority::Low);
        // Gives each effect a start time of its own, so "oldest" has one answer. `now` stays at 0
        // throughout this test, so no effect ends by itself and every stop comes from the service.
        Step(0.01f);
    }
    // Slots 1, 3, 5, 7 hold bounces (Low), the oldest in slot 1.
    Engine::AudioSource* cut = pool[1].get();
    service->PlayRandomPitch(shortClip, SoundPriority::High);
    // The slot holds a different source after the steal: the cut one leaves the pool to fade out
    // while another plays the new clip at once. A pointer to a source is therefore not a lasting
    // name for a slot.
    ASSERT_NE(pool[1].get(), cut);
    EXPECT_EQ(pool[1]->clip(), shortClip);
    EXPECT_TRUE(pool[1]->isPlaying());
    EXPECT_TRUE(cut->isPlaying()) << "cut without a fade";
    // A third of the way through, the volume must lie clearly between full and silent. The wide
    // limits hold for a linear fade, about 0.67, and for other curves too.
    Step(EffectVoices::kFadeSeconds / 3);
    EXPECT_LT(cut->volume(), 0.9f);
    EXPECT_GT(cut->volume(), 0.1f);
    // Together with the step before, this makes four thirds of the fade time, so the fade is
    // surely over.
    Step(EffectVoices::kFadeSeconds);
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_FLOAT_EQ(cut->volume(), 1.0f) << "a spare keeps the fade's volume";

    // Normal next takes the oldest Low still playing; then only Normal and above are left.
    service->PlayRandomPitch(shortClip, SoundPriority::Normal);
    EXPECT_EQ(pool[3]->clip(), shortClip);
    service->PlayRandomPitch(longClip, SoundPriority::Low);
    service->PlayRandomPitch(longClip, SoundPriority::Low);
    EXPECT_EQ(pool[5]->clip(), longClip);
    EXPECT_EQ(pool[7]->clip(), longClip);
    EXPECT_EQ(Playing(*service), 8);
    // More steals in one frame than there are spares still fade out, oldest ended first.
    for (int i = 0; i < EffectVoices::kSpareCount + 2; ++i) {
        service->PlayRandomPitch(longClip, SoundPriority::Low);
        EXPECT_EQ(Playing(*service), 8);
    }
}

TEST_F(AudioServiceTest, PauseAllHoldsEveryEffectDucksTheMusicAndClicksMeanwhileTakeOtherSources) {
    auto service = MakeService();
    ClipRef longClip = Clip(*service, "long");
    ClipRef shortClip = Clip(*service, "short");
    service->PlayMusic("long", true);
    // Fills slots 0 to 5 and leaves 6 and 7 free for the sounds played during the pause.
    for (int i = 0; i < 6; ++i) {
        service->PlayRandomPitch(longClip, SoundPriority::Low);
    }
    // Moves the effects to 1 s, so that a resume from the start would show up as a wrong time.
    now += 1;
    std::vector<Engine::AudioSource*> held;
    std::vector<float> heldAt;
    for (int i = 0; i < 6; ++i) {
        held.push_back(service->sfxSources()[i].get());
        heldAt.push_back(held.back()->time());
    }
    service->PauseAll();
    // A paused source reports that it is not playing, just like a free one. The service must tell
    // the two apart, or the sounds played below would land on paused effects.
    EXPECT_EQ(Playing(*service), 0);
    EXPECT_TRUE(service->musicSource()->isPlaying()) << "the music stops beneath a pause";
    EXPECT_FLOAT_EQ(service->musicSource()->volume(), AudioService::kDuckedMusicVolume);
    // Five seconds pass while paused. None of them may show in the effects' positions after the
    // resume.
    now += 5;

    // Clicks of the pause screen: two free sources, then the older click is cut, and nothing
    // paused is given away, not even to a more important or a forced sound.
    for (int i = 0; i < 3; ++i) {
        service->PlayRandomPitch(shortClip, SoundPriority::High);
    }
    // Three clicks were asked for with two slots to hold them, so two are playing.
    EXPECT_EQ(Playing(*service), 2);
    now += 1;  // the clicks are over
    service->PlaySound(shortClip, false);
    service->PlaySound(Clip(*service, "long"), true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(service->sfxSources()[i].get(), held[i]);
        EXPECT_EQ(held[i]->clip(), longClip) << "a paused effect was given away";
    }

    service->ResumeAll();
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_TRUE(held[i]->isPlaying());
        EXPECT_NEAR(held[i]->time(), heldAt[i], 1e-4f) << "did not continue where it was paused";
    }
    EXPECT_TRUE(service->musicSource()->isPlaying());
    EXPECT_FLOAT_EQ(service->musicSource()->volume(), 1.0f);
    service->ResumeAll();  // a resume too many changes nothing
    // Six resumed effects plus the short and the long sound started during the pause make eight.
    // Playback time has not moved since those two began, so even the 0.1 s clip still counts.
    EXPECT_EQ(Playing(*service), 8);
}

TEST_F(AudioServiceTest, TheEnginesPauseHoldsTheSoundAndPausesNest) {
    auto service = MakeService();
    service->PlayMusic("long", true);
    service->PlayRandomPitch(Clip(*service, "long"), SoundPriority::Low);
    // The engine's pause reaches the sound in the next Step, whereas PauseAll and ResumeAll take
    // effect within the call. That is why only the engine's changes are followed by a Step here.
    runtime().time().Pause();  // a rewarded video comes up
    Step();
    EXPECT_EQ(Playing(*service), 0);
    EXPECT_FLOAT_EQ(service->musicSource()->volume(), AudioService::kDuckedMusicVolume);

    // Two holds now overlap, the engine's and the game's. Sound comes back only when both have
    // ended, whichever ends first.
    service->PauseAll();  // the game's own pause screen, under the video
    runtime().time().Resume();
    Step();
    EXPECT_EQ(Playing(*service), 0) << "the video's end undid the game's own pause";
    EXPECT_FLOAT_EQ(service->musicSource()->volume(), AudioService::kDuckedMusicVolume);
    service->ResumeAll();
    EXPECT_EQ(Playing(*service), 1);
    EXPECT_TRUE(service->musicSource()->isPlaying());
    EXPECT_FLOAT_EQ(service->musicSource()->volume(), 1.0f);
}

// The first refusal is logged at once, later ones are gathered and reported about once a second.
// Over 3 s that gives lines near 0, 1, 2 and perhaps 3 s, so three or four are accepted, depending
// on how the frame times round.
TEST_F(AudioServiceTest, RefusalsAreLoggedAtMostOnceASecondWithTheirCount) {
    auto service = MakeService();
    ClipRef longClip = Clip(*service, "long");
    for (int i = 0; i < 8; ++i) {
        service->PlayRandomPitch(longClip, SoundPriority::High);
    }
    Testing::LogRecorder log;
    for (int i = 0; i < 90; ++i) {  // 3 s of 30 refused effects a second
        service->PlayRandomPitch(longClip, SoundPriority::Normal);
        Step(1.0f / 30.0f);
    }
    auto warnings = log.Count(LogType::Warning);
    EXPECT_GE(warnings, 3u);
    EXPECT_LE(warnings, 4u);
    EXPECT_EQ(log.Lines()[0].message, "sources are not enough");
    // At 30 refusals a second the count is 30 or slightly more, so only its leading digit is
    // checked.
    EXPECT_NE(log.Lines()[1].message.find("sources are not enough (3"), std::string::npos)
        << log.Lines()[1].message;
    EXPECT_EQ(Playing(*service), 8);
}

TEST_F(AudioServiceTest, RandomPitchIsDrawnFromTheCosmeticStreamBeforeThePoolIsLookedAt) {
    auto service = MakeService();
    // Seeding resets the cosmetic stream as well as the gameplay one. The first draw after it is
    // the pitch to expect, and seeding again rewinds both streams for the service.
    Engine::Random::InitState(7);
    float expected = Engine::Random::cosmetic().Range(0.95f, 1.05f);
    Engine::Random::InitState(7);
    const auto gameplay = Engine::Random::state();
    service->PlayRandomPitch(Clip(*service, "long"));
    const auto& first = *service->sfxSources().front();
    EXPECT_FLOAT_EQ(first.pitch(), expected);
    EXPECT_GE(first.pitch(), 0.95f);
    EXPECT_LE(first.pitch(), 1.05f);
    EXPECT_EQ(Engine::Random::state(), gameplay) << "the gameplay stream was not drawn from";

    // Slot 0 is already busy, so seven more effects fill the pool.
    for (int i = 1; i < 8; ++i) {
        service->PlayRandomPitch(Clip(*service, "long"));
    }
    // The ninth request must advance the cosmetic stream although all eight slots are taken. The
    // number of draws then depends on the requests alone, not on how many sources happen to be
    // free.
    auto before = Engine::Random::cosmetic().state();
    Testing::LogRecorder log;
    service->PlayRandomPitch(Clip(*service, "short"));
    EXPECT_FALSE(Engine::Random::cosmetic().state() == before) << "no pitch was drawn for the refused effect";
}

TEST_F(AudioServiceTest, ASeededRunPlaysTheSameWithEffectsOnAndOff) {
    // A ball whose every bounce plays an effect and then draws its next bounce from the game's
    // stream, as the game's rules do.
    class Bouncer final : public Engine::Behaviour {
    public:
        AudioService* service = nullptr;
        ClipRef clip;
        std::vector<float> bounces;
        void OnCollisionEnter(const Engine::Collision&) override {
            // The effect is asked for before the bounce is drawn. If playing took a number from
            // the gameplay stream, the next bounce would differ between the loud and the muted
            // run.
            service->PlayRandomPitch(clip);
            bounces.push_back(Engine::Random::Range(4.0f, 9.0f));
            gameObject().GetComponent<Engine::RigidBody>()->velocity_set({0.0f, bounces.back(), 0.0f});
        }
    };
    auto service = MakeService();
    const auto play = [&](bool effects) {
        service->SetUseSFX(effects);
        // Both runs start from the same seed and from a newly built pad and ball, so the effects
        // switch is the only difference between them.
        Engine::Random::InitState(2024);
        auto& pad = scene().CreateGameObject("Pad");
        pad.AddComponent<Engine::BoxCollider>().size_set({4.0f, 0.5f, 4.0f});
        auto& ball = scene().CreateGameObject("Ball");
        ball.transform().position_set({0, 2, 0});
        ball.AddComponent<Engine::RigidBody>();
        ball.AddComponent<Engine::SphereCollider>();
        auto& bouncer = ball.AddComponent<Bouncer>();
        bouncer.service = service.get();
        bouncer.clip = Clip(*service, "short");
        // Each frame lasts exactly one fixed physics step, which keeps the two runs in step with
        // each other.
        RunFrames(300, time().fixedDeltaTime());
        // Copies the results out first, since destroying the ball also destroys the bouncer and
        // its list.
        const auto played = std::pair(bouncer.bounces, ball.transform().position());
        scene().DestroyImmediate(ball);
        scene().DestroyImmediate(pad);
        return played;
    };
    const auto loud = play(true);
    const auto muted = play(false);
    // Without a few bounces the comparison would hold for two empty lists. The values are then
    // compared exactly, with no tolerance.
    ASSERT_GE(loud.first.size(), 3u);
    EXPECT_EQ(muted.first, loud.first);
    EXPECT_EQ(muted.second, loud.second);
}

TEST_F(AudioServiceTest, TheSameClipOnAFreeSourceRestartsAtThePitchItHad) {
    auto service = MakeService();
    ClipRef shortClip = Clip(*service, "short");
    service->PlayRandomPitch(shortClip);
    auto& source = *service->sfxSources().front().get();
    float randomPitch = source.pitch();
    // One second is well past the 0.1 s clip, so slot 0 is free again but still holds its clip and
    // pitch.
    now += 1;
    ASSERT_FALSE(source.isPlaying());

    service->PlaySound(shortClip, false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.pitch(), randomPitch);

    now += 1;
    // Another clip on the same free source sets the pitch back to 1. Only a repeat of the clip it
    // already holds keeps the old one.
    service->PlaySound(Clip(*service, "long"), false);
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f) << "a new clip keeps an old random pitch";
}

TEST_F(AudioServiceTest, EffectsOffSilencesEveryEffectCallButNotMusic) {
    auto service = MakeService();
    service->SetUseSFX(false);
    // The fallback -1 tells a missing key from a stored 0. Reading the file afresh shows that the
    // switch is saved within the call.
    EXPECT_EQ(Stored().GetInt("useSFX", -1), 0);
    std::vector<ClipRef> clips{Clip(*service, "short")};
    service->PlaySound("short", true);
    service->PlaySound(clips[0], true);
    service->PlayRandomPitch(clips[0]);
    service->PlayRandomSound(clips);
    EXPECT_EQ(Playing(*service), 0);

    service->PlayMusic("long", true);
    EXPECT_TRUE(service->musicSource()->isPlaying());
    service->SetUseSFX(true);
    EXPECT_EQ(Stored().GetInt("useSFX", -1), 1);
}

TEST_F(AudioServiceTest, VolumesMapToDecibelsInTwoLinearPieces) {
    struct Case {
        float volume;
        float decibel;
    };
    for (Case c : {Case{0, -80}, Case{0.25f, -40}, Case{0.5f, 0}, Case{0.75f, 10}, Case{1, 20},
                   Case{-3, -80}, Case{7, 20}}) {
        EXPECT_FLOAT_EQ(AudioService::VolumeToDecibel(c.volume), c.decibel) << c.volume;
    }
    for (Case c : {Case{0, -80}, Case{0.25f, -40}, Case{0.5f, 0}, Case{0.75f, 10}, Case{1, 20},
                   Case{0, -200}, Case{1, 60}}) {
        EXPECT_FLOAT_EQ(AudioService::DecibelToVolume(c.decibel), c.volume) << c.decibel;
    }
}

TEST_F(AudioServiceTest, SettingAVolumeStoresItUnclampedSavesAndSetsTheMixer) {
    auto service = MakeService();
    struct Case {
        float volume;
        float decibel;
    };
    // The last case shows where clamping happens: 1.5 is stored and returned as it is, while the
    // mixer gets 20 dB, the level for 1.
    for (Case c : {Case{0, -80}, Case{1, 20}, Case{0.5f, 0}, Case{1.5f, 20}}) {
        service->SetMusicVolume(c.volume);
        EXPECT_FLOAT_EQ(MixerValue("MusicVol"), c.decibel) << c.volume;
        EXPECT_FLOAT_EQ(Stored().GetFloat("MusicVol", -1), c.volume);
        EXPECT_FLOAT_EQ(service->GetMusicVolume(), c.volume);
    }
    service->SetSfxVolume(0.25f);
    EXPECT_FLOAT_EQ(MixerValue("SfxVol"), -40);
    EXPECT_FLOAT_EQ(Stored().GetFloat("SfxVol", -1), 0.25f);
    // The gain includes the group's level: -40 dB is a factor of 10^(-40/20) = 0.01, with the
    // source's own volume at 1.
    EXPECT_FLOAT_EQ(service->sfxSources().front()->effectiveGain(), 0.01f);
}

TEST_F(AudioServiceTest, InitializeReadsTheStoredSwitchAndVolumes) {
    struct Case {
        std::optional<std::int32_t> useSFX;
        bool on;
    };
    // Only a stored 1, or no entry at all, turns effects on. Any other number, such as 2, counts
    // as off.
    for (Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // Initialize writes volumes back, so without this the next case would find what the last
        // one left behind.
        settings().DeleteAll();
        if (c.useSFX) {
            settings().SetInt("useSFX", *c.useSFX);
        }
        settings().SetFloat("SfxVol", 0.75f);
        auto service = MakeService();
        service->Initialize();
        EXPECT_EQ(service->GetUseSFX(), c.on) << (c.useSFX ? *c.useSFX : -1);
        EXPECT_FLOAT_EQ(service->GetSfxVolume(), 0.75f);
        EXPECT_FLOAT_EQ(service->GetMusicVolume(), 0.5f);
        // The stored 0.75 lies in the upper piece of the scale and gives 10 dB. The music volume
        // has no entry, so it takes 0.5, which is 0 dB.
        EXPECT_FLOAT_EQ(MixerValue("SfxVol"), 10);
        EXPECT_FLOAT_EQ(MixerValue("MusicVol"), 0);
        EXPECT_FLOAT_EQ(Stored().GetFloat("MusicVol", -1), 0.5f)
            << "the volumes were not written back";
    }
}

TEST_F(AudioServiceTest, AHandWrittenWholeNumberVolumeReadsAsThatVolume) {
    // Written before the engine first opens its stored settings, as a player would edit it.
    std::ofstream(dataDir() / "settings.json") << R"({"MusicVol": 1, "SfxVol": 0})";
    auto service = MakeService();
    service->Initialize();
    // JSON parses 1 and 0 as integers, yet they must be read as the volumes 1.0 and 0.0 and not
    // replaced by the default 0.5.
    EXPECT_FLOAT_EQ(service->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(service->GetSfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(MixerValue("MusicVol"), 20);
    EXPECT_FLOAT_EQ(MixerValue("SfxVol"), -80);
}

TEST_F(AudioServiceTest, RandomSoundPicksFromTheListAndAnEmptyListPlaysNothing) {
    auto service = MakeService();
    // An empty list has no valid index to pick, so the call must return without playing.
    service->PlayRandomSound(std::vector<ClipRef>{});
    EXPECT_EQ(Playing(*service), 0);

    // With a single entry the random choice is certain and the test needs no seed.
    std::vector<ClipRef> one{Clip(*service, "long")};
    service->PlayRandomSound(one);
    EXPECT_EQ(service->sfxSources().front()->clip(), one[0]);
    EXPECT_TRUE(service->sfxSources().front()->isPlaying());
}

TEST_F(AudioServiceTest, AnUnknownNameWarnsAndPlaysNothing) {
    auto service = MakeService();
    Testing::LogRecorder log;
    service->PlaySound("nope", true);
    service->PlayMusic("nope", true);
    // One warning for each of the two calls.
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Not found AudioClip : nope"));
    EXPECT_EQ(Playing(*service), 0);
    EXPECT_FALSE(service->musicSource()->isPlaying());
}

TEST_F(AudioServiceTest, MusicPlaysPausesResumesAndStops) {
    auto service = MakeService();
    EXPECT_EQ(service->GetCurrentMusicName(), "");
    Testing::LogRecorder log;
    service->PauseMusic();
    EXPECT_EQ(log.Lines().size(), 0u) << "paused music that has no clip";

    // The false turns off the looping that the music source is built with.
    service->PlayMusic("long", false);
    EXPECT_TRUE(log.Contains(LogType::Info, "Music play : long"));
    EXPECT_EQ(service->GetCurrentMusicName(), "long");
    EXPECT_FALSE(service->musicSource()->loop());
    now += 2;
    service->PauseMusic();
    EXPECT_TRUE(log.Contains(LogType::Info, "Pause Music"));
    EXPECT_FALSE(service->musicSource()->isPlaying());
    // Time spent paused must not count: playback resumes at 2 s, although 100 s is far beyond the
    // clip's 10 s.
    now += 100;
    service->ResumeMusic();
    EXPECT_TRUE(service->musicSource()->isPlaying());
    EXPECT_NEAR(service->musicSource()->time(), 2.0f, 1e-3f);
    service->StopMusic();
    EXPECT_FALSE(service->musicSource()->isPlaying());
}

TEST_F(AudioServiceTest, StopAllSfxStopsEveryEffect) {
    auto service = MakeService();
    // Each round starts two effects, one by name and one with a random pitch. All six fit into the
    // eight slots, so nothing is cut before the stop.
    for (int i = 0; i < 3; ++i) {
        service->PlaySound("long", false);
        service->PlayRandomPitch(Clip(*service, "long"));
    }
    EXPECT_EQ(Playing(*service), 6);
    service->StopAllSfx();
    EXPECT_EQ(Playing(*service), 0);
}

TEST_F(AudioServiceTest, OfTwoClipsSharingANameTheFirstByPathStays) {
    // Sorts after "short.wav" and lasts 2 s instead of 0.1 s, so the clip's length tells which of
    // the two was kept. It has to exist before MakeService, which reads the folder.
    WriteTone(assets.path() / "Audios/zzz/short.wav", 2.0f);
    Testing::LogRecorder log;
    auto service = MakeService();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Duplicate AudioClip name : short"));
    EXPECT_EQ(service->audioClips().size(), 2u);
    EXPECT_NEAR(Clip(*service, "short")->length(), 0.1f, 1e-3f);
}

}  // namespace
