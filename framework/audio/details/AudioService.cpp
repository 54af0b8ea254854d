#include "framework/audio/details/AudioService.h"

#include <algorithm>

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
    : setting_(std::move(setting)), settings_(runtime.settings()) {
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

    auto& effects = FindOrCreate(scene, "_Sound/Sound");
    auto sfxGroup = FindGroup("Sfx");
    sfxSources_.reserve(static_cast<std::size_t>(std::max(setting_.sourceCount, 0)));
    for (std::int32_t i = 0; i < setting_.sourceCount; ++i) {
        auto& source = effects.AddComponent<Engine::AudioSource>(system);
        source.outputAudioMixerGroup_set(sfxGroup);
        source.loop_set(false);
        sfxSources_.emplace_back(source);
    }
}

void AudioService::Initialize() {
    useSFX_ = settings_.GetInt(KEY_USE_SFX, 1) == 1;
    SetMusicVolume(settings_.GetFloat(KEY_MUSIC_VOLUME, 0.5f));
    SetSfxVolume(settings_.GetFloat(KEY_SFX_VOLUME, 0.5f));
}

void AudioService::PlayMusic(std::string_view name, bool loop) {
    Engine::AudioSource* music = musicSource_.get();
    if (music == nullptr) {
        Engine::Log::Warning(kTag, "Music source is null");
        return;
    }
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
    Engine::AudioSource* source = FreeSource();
    if (source == nullptr) {
        if (!force || sfxSources_.empty() || !sfxSources_.back()) {
            return;
        }
        source = sfxSources_.back().get();
    }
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
    if (!useSFX_) {
        return;
    }
    // The cosmetic stream: playing or muting effects must not shift the game's own draws.
    float pitch = Engine::Random::cosmetic().Range(1.0f - setting_.pitchRange, 1.0f + setting_.pitchRange);
    Engine::AudioSource* source = FreeSource();
    if (source == nullptr) {
        Engine::Log::Warning(kTag, "sources are not enough");
        return;
    }
    source->pitch_set(pitch);
    source->clip_set(clip);
    source->Play();
}

void AudioService::PlayRandomSound(std::span<const ClipRef> clips) {
    PlayRandomPitch(Utils::ListEx::Random(clips));
}

void AudioService::StopAllSfx() {
    for (const auto& source : sfxSources_) {
        if (source) {
            source->Stop();
        }
    }
}

void AudioService::SetUseSFX(bool bOK) {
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
    float v = std::clamp(volume, 0.0f, 1.0f);
    return v < 0.5f ? Lerp(kMinDecibel, 0.0f, v / 0.5f)
                    : Lerp(0.0f, kMaxDecibel, (v - 0.5f) / 0.5f);
}

float AudioService::DecibelToVolume(float decibel) {
    float db = std::clamp(decibel, kMinDecibel, kMaxDecibel);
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

Engine::AudioSource* AudioService::FreeSource() const {
    for (const auto& source : sfxSources_) {
        if (source && !source->isPlaying()) {
            return source.get();
        }
    }
    return nullptr;
}

}  // namespace Quor::Audio::Details
