/*
 * Plays one music track and pooled effects, and keeps the effects switch and volumes in the stored
 * settings. A name is looked up among the clips loaded at construction; an effect then gets a
 * source from `voices_`, and `Started` records it so later requests can rank it. The player's
 * volumes go to the mixer, while pausing changes the music source's own volume, so neither
 * overwrites the other. `Initialize` applies the stored values and so follows construction. Pauses
 * are counted, the engine's own among them, which a frame hook watches.
 */
#include "framework/audio/details/AudioService.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/utils/ListExRandom.h"

namespace Quor::Audio::Details {
namespace {

constexpr const char* kTag = "AudioService";
constexpr float kMinDecibel = -80.0f;
constexpr float kMaxDecibel = 20.0f;

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Walks "a/b/c" from the scene's top-level objects, reusing an object of each name and
// creating the missing ones under the one before.
Engine::GameObject& FindOrCreate(Engine::Scene& scene, std::string_view path) {
    // Each pass takes one name: for "_Sound/Music" (12 characters) the slash at 6 moves `start` to
    // 7, then the absent slash counts as 12 and `start` becomes 13, which ends the loop. An empty
    // path still makes one pass, so `object` is set before the return.
    Engine::Transform* parent = nullptr;
    Engine::GameObject* object = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = std::min(path.find('/', start), path.size());
        std::string_view name = path.substr(start, slash - start);
        start = slash + 1;
        Engine::Transform* found = nullptr;
        if (parent != nullptr) {
            found = parent->Find(name);
        } else {
            for (Engine::GameObject* root : scene.roots()) {
                if (root->name() == name) {
                    found = &root->transform();
                    break;
                }
            }
        }
        object = found != nullptr ? &found->gameObject()
                                  : &scene.CreateGameObject(std::string(name), parent);
        parent = &object->transform();
    }
    return *object;
}

}  // namespace

AudioService::AudioService(AudioSetting setting, Resource::IResourceService& resources,
                           Engine::Runtime& runtime, Engine::AudioSystem& system)
    : setting_(std::move(setting)), settings_(runtime.settings()), time_(runtime.time()) {
    if (auto clips = resources.LoadAll<Engine::AudioClip>(setting_.audioDir)) {
        for (auto& clip : *clips) {
            // Clips come ordered by path, so of two clips sharing a name the first one stays.
            if (!audioClips_.emplace(clip->name(), clip).second) {
                Engine::Log::Warning(kTag, "Duplicate AudioClip name : {0}", clip->name());
            }
        }
    }

    Engine::Scene& scene = runtime.scene();
    scene.DontDestroyOnLoad(FindOrCreate(scene, "_Sound"));

    auto& music = FindOrCreate(scene, "_Sound/Music").AddComponent<Engine::AudioSource>(system);
    music.outputAudioMixerGroup_set(FindGroup("Music"));
    music.loop_set(true);
    musicSource_ = music;

    voices_ = std::make_unique<EffectVoices>(runtime, FindOrCreate(scene, "_Sound/Sound"),
                                             FindGroup("Sfx"), setting_.sourceCount, system);
    // Comes last because the callback reaches `voices_`, which has to exist by then; `pauseHook_`
    // is also declared after `voices_`, so it is destroyed first.
    pauseHook_ = Engine::FrameHook(runtime, Engine::FramePhase::FrameStart,
                                   [this] { FollowEnginePause(); });
}

AudioService::~AudioService() = default;

// The volume setters write back what was just read, so an absent volume is stored as 0.5 and a
// whole number as a float, and a mixer receives both here. The switch is only read.
void AudioService::Initialize() {
    useSFX_ = settings_.GetInt(KEY_USE_SFX, 1) == 1;
    SetMusicVolume(StoredVolume(KEY_MUSIC_VOLUME));
    SetSfxVolume(StoredVolume(KEY_SFX_VOLUME));
}

float AudioService::StoredVolume(const char* key) const {
    // A hand-edited file may hold a whole number ("MusicVol": 1), which the store keeps as an
    // integer; it is as much a volume as 1.0.
    constexpr int kAbsent = std::numeric_limits<int>::min();
    // The smallest int marks "no integer under this key", since 0 and 1 are real volumes.
    if (int whole = settings_.GetInt(key, kAbsent); whole != kAbsent) {
        return static_cast<float>(whole);
    }
    return settings_.GetFloat(key, 0.5f);
}

void AudioService::PlayMusic(std::string_view name, bool loop) {
    Engine::AudioSource* music = musicSource_.get();
    if (music == nullptr) {
        Engine::Log::Warning(kTag, "Music source is null");
        return;
    }
    // Looked up before the source is touched, so an unknown name leaves the current music as it
    // is.
    ClipRef clip = FindClip(name);
    if (!clip) {
        return;
    }
    music->clip_set(clip);
    music->loop_set(loop);
    music->Play();
    Engine::Log::Info(fmt::format("Music play : {0}", name));
}

void AudioService::StopMusic() {
    if (Engine::AudioSource* music = musicSource_.get()) {
        music->Stop();
    }
}

void AudioService::PauseMusic() {
    Engine::AudioSource* music = musicSource_.get();
    if (music != nullptr && music->clip()) {
        music->Pause();
        Engine::Log::Info("Pause Music");
    }
}

void AudioService::ResumeMusic() {
    Engine::AudioSource* music = musicSource_.get();
    if (music != nullptr && music->clip()) {
        music->UnPause();
    }
}

std::string AudioService::GetCurrentMusicName() const {
    Engine::AudioSource* music = musicSource_.get();
    return music != nullptr && music->clip() ? music->clip()->name() : std::string();
}

void AudioService::PlaySound(std::string_view name, bool force) {
    PlaySound(FindClip(name), force);
}

void AudioService::PlaySound(const ClipRef& clip, bool force) {
    if (!useSFX_ || !clip) {
        return;
    }
    Engine::AudioSource* source = voices_->Free();
    // With no free source, `force` cuts off the last unpaused one at once, without the fade that
    // `Take` gives; otherwise the effect is dropped without a warning.
    if (source == nullptr) {
        source = force ? voices_->LastUnpaused() : nullptr;
        if (source == nullptr) {
            return;
        }
    }
    // Recorded as Normal and as the newest start, so `Take` cuts older effects of the same
    // priority first.
    voices_->Started(*source, SoundPriority::Normal);
    if (source->clip() != clip) {
        source->pitch_set(1);
        source->clip_set(clip);
        source->loop_set(false);
        source->playOnAwake_set(false);
        source->Play();
    } else {
        source->Stop();
        source->Play();
    }
}

void AudioService::PlayRandomPitch(const ClipRef& clip) {
    PlayRandomPitch(clip, SoundPriority::Normal);
}

void AudioService::PlayRandomPitch(const ClipRef& clip, SoundPriority priority) {
    if (!useSFX_) {
        return;
    }
    // The cosmetic stream: playing or muting effects must not shift the game's own draws.
    float pitch = Engine::Random::cosmetic().Range(1.0f - setting_.pitchRange, 1.0f + setting_.pitchRange);
    if (!clip) {
        return;  // nothing to hear, so no effect is cut short for it
    }
    // Taken only after the early returns above, since `Take` may already cut another effect short.
    // `Started` must follow it: `Take` puts a spare into the pool slot, and `Started` finds the
    // slot by the source's address.
    Engine::AudioSource* source = voices_->Take(priority);
    if (source == nullptr) {
        WarnRefused();
        return;
    }
    source->pitch_set(pitch);
    source->clip_set(clip);
    source->Play();
    voices_->Started(*source, priority);
}

void AudioService::PlayRandomSound(std::span<const ClipRef> clips) {
    PlayRandomSound(clips, SoundPriority::Normal);
}

void AudioService::PlayRandomSound(std::span<const ClipRef> clips, SoundPriority priority) {
    PlayRandomPitch(Utils::ListEx::Random(clips), priority);
}

void AudioService::WarnRefused() {
    // At most one line a second, so a burst cannot push everything else out of the log.
    ++refused_;
    double now = time_.realtimeSinceStartup();
    // Refusals at 10.0, 10.3, 10.6 and 11.2 seconds give two lines: one at 10.0, and one at 11.2
    // that reports 3, the two held back included.
    if (lastRefusalWarning_ && now - *lastRefusalWarning_ < 1.0) {
        return;
    }
    if (refused_ == 1) {
        Engine::Log::Warning(kTag, "sources are not enough");
    } else {
        Engine::Log::Warning(kTag, "sources are not enough ({0} effects refused)", refused_);
    }
    refused_ = 0;
    lastRefusalWarning_ = now;
}

void AudioService::StopAllSfx() {
    voices_->StopAll();
}

void AudioService::PauseAll() {
    // Only the first hold acts: with a pause screen and an engine pause together the count reaches
    // 2, and sound returns after the second `ResumeAll`.
    if (pauseHolds_++ > 0) {
        return;
    }
    // The music goes on beneath a pause screen or a video, only quieter.
    if (Engine::AudioSource* music = musicSource_.get()) {
        music->volume_set(kDuckedMusicVolume);
    }
    voices_->PauseAll();
}

void AudioService::ResumeAll() {
    // The zero test comes first so that a surplus `ResumeAll` cannot drive the count negative and
    // put later pauses out of step.
    if (pauseHolds_ == 0 || --pauseHolds_ > 0) {
        return;
    }
    if (Engine::AudioSource* music = musicSource_.get()) {
        // Full source volume is the normal state, because the player's own volume is applied by
        // the mixer.
        music->volume_set(1.0f);
    }
    voices_->ResumeAll();
}

void AudioService::FollowEnginePause() {
    // The engine's pause (a rewarded video over the game) holds the game's sound with it.
    if (time_.paused() != heldByEngine_) {
        heldByEngine_ = time_.paused();
        heldByEngine_ ? PauseAll() : ResumeAll();
    }
}

const std::vector<Engine::WeakRef<Engine::AudioSource>>& AudioService::sfxSources() const {
    return voices_->sources();
}

void AudioService::SetUseSFX(bool bOK) {
    // Gates new effects only; those already playing run on.
    useSFX_ = bOK;
    settings_.SetInt(KEY_USE_SFX, bOK ? 1 : 0);
    settings_.Save();
}

void AudioService::SetSfxVolume(float volume) {
    sfxVolume_ = volume;
    StoreVolume(KEY_SFX_VOLUME, volume);
}

void AudioService::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    StoreVolume(KEY_MUSIC_VOLUME, volume);
}

void AudioService::StoreVolume(const char* key, float volume) {
    // The stored value is not clamped; only the decibel mapping clamps.
    settings_.SetFloat(key, volume);
    settings_.Save();
    if (setting_.mixer) {
        setting_.mixer->SetFloat(key, VolumeToDecibel(volume));
    }
}

float AudioService::VolumeToDecibel(float volume) {
    // Two slopes meet at 0.5, which takes the second branch and gives 0 dB: 0.25 is halfway along
    // the first, so -40 dB, and 0.75 halfway along the second, so +10 dB.
    float v = std::clamp(volume, 0.0f, 1.0f);
    return v < 0.5f ? Lerp(kMinDecibel, 0.0f, v / 0.5f)
                    : Lerp(0.0f, kMaxDecibel, (v - 0.5f) / 0.5f);
}

float AudioService::DecibelToVolume(float decibel) {
    float db = std::clamp(decibel, kMinDecibel, kMaxDecibel);
    // -40 dB is (-40 + 80) / 80 = 0.5 of the lower half, so 0.25; +10 dB is half of the upper, so
    // 0.75.
    return db < 0.0f ? Lerp(0.0f, 0.5f, (db - kMinDecibel) / -kMinDecibel)
                     : Lerp(0.5f, 1.0f, db / kMaxDecibel);
}

ClipRef AudioService::FindClip(std::string_view name) const {
    auto found = audioClips_.find(std::string(name));
    if (found == audioClips_.end()) {
        Engine::Log::Warning(kTag, "Not found AudioClip : {0}", name);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Engine::AudioMixerGroup> AudioService::FindGroup(std::string_view name) const {
    // A missing mixer passes without a warning, while a mixer that lacks the group is logged.
    if (!setting_.mixer) {
        return nullptr;
    }
    auto groups = setting_.mixer->FindMatchingGroups(name);
    if (groups.empty()) {
        Engine::Log::Warning(kTag, "Not found Group : {0}", name);
        return nullptr;
    }
    return groups.front();
}

}  // namespace Quor::Audio::Details
