#include "framework/audio/details/AudioService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/utils/ListExRandom.h"

namespace Quor::Audio::Details {
namespace {

constexpr const char* kTag = "AudioService";
constexpr float kMinDecibel = -80.0f;
constexpr float kMaxDecibel = 20.0f;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

AudioService::AudioService(AudioSetting setting, Resource::IResourceService& resources,
                           Platform::IStoredSettings& settings, Engine::AudioSystem& system)
    : setting_(std::move(setting)), settings_(settings) {
    if (auto clips = resources.LoadAll<Engine::AudioClip>(setting_.audioDir)) {
        for (auto& clip : *clips) {
            // Clips come ordered by path, so of two clips sharing a name the first one stays.
            if (!audioClips_.emplace(clip->name(), clip).second) {
                Engine::Log::Warning(kTag, "Duplicate AudioClip name : {0}", clip->name());
            }
        }
    }

    musicSource_ = std::make_unique<Engine::AudioSource>(system);
    musicSource_->outputAudioMixerGroup_set(FindGroup("Music"));
    musicSource_->loop_set(true);

    auto sfxGroup = FindGroup("Sfx");
    sfxSources_.reserve(static_cast<std::size_t>(std::max(setting_.sourceCount, 0)));
    for (std::int32_t i = 0; i < setting_.sourceCount; ++i) {
        auto& source = *sfxSources_.emplace_back(std::make_unique<Engine::AudioSource>(system));
        source.outputAudioMixerGroup_set(sfxGroup);
        source.loop_set(false);
    }
}

void AudioService::Initialize() {
    useSFX = settings_.GetInt(KEY_USE_SFX, 1) == 1;
    SetMusicVolume(settings_.GetFloat(KEY_MUSIC_VOLUME, 0.5f));
    SetSfxVolume(settings_.GetFloat(KEY_SFX_VOLUME, 0.5f));
}

void AudioService::PlayMusic(std::string_view name, bool loop) {
    ClipRef clip = FindClip(name);
    if (!clip) {
        return;
    }
    musicSource_->clip_set(clip);
    musicSource_->loop_set(loop);
    musicSource_->Play();
    Engine::Log::Info(fmt::format("Music play : {0}", name));
}

void AudioService::StopMusic() { musicSource_->Stop(); }

void AudioService::PauseMusic() {
    if (musicSource_->clip()) {
        musicSource_->Pause();
        Engine::Log::Info("Pause Music");
    }
}

void AudioService::ResumeMusic() {
    if (musicSource_->clip()) {
        musicSource_->UnPause();
    }
}

std::string AudioService::GetCurrentMusicName() const {
    return musicSource_->clip() ? musicSource_->clip()->name() : std::string();
}

void AudioService::PlaySound(std::string_view name, bool force) { PlaySound(FindClip(name), force); }

void AudioService::PlaySound(const ClipRef& clip, bool force) {
    if (!useSFX || !clip) {
        return;
    }
    Engine::AudioSource* source = FreeSource();
    if (source == nullptr) {
        if (!force || sfxSources_.empty()) {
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
    if (!useSFX) {
        return;
    }
    float pitch = Engine::Random::Range(1.0f - setting_.pitchRange, 1.0f + setting_.pitchRange);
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
    for (auto& source : sfxSources_) {
        source->Stop();
    }
}

void AudioService::SetUseSFX(bool bOK) {
    useSFX = bOK;
    settings_.SetInt(KEY_USE_SFX, bOK ? 1 : 0);
    settings_.Save();
}

void AudioService::SetSfxVolume(float volume) {
    sfxVolume = volume;
    StoreVolume(KEY_SFX_VOLUME, volume);
}

void AudioService::SetMusicVolume(float volume) {
    musicVolume = volume;
    StoreVolume(KEY_MUSIC_VOLUME, volume);
}

void AudioService::StoreVolume(const char* key, float volume) {
    settings_.SetFloat(key, volume);
    settings_.Save();
    if (setting_.mixer) {
        setting_.mixer->SetFloat(key, VolumeToDecibel(volume));
    }
}

float AudioService::VolumeToDecibel(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    return v < 0.5f ? Lerp(kMinDecibel, 0.0f, v / 0.5f) : Lerp(0.0f, kMaxDecibel, (v - 0.5f) / 0.5f);
}

float AudioService::DecibelToVolume(float decibel) {
    float db = std::clamp(decibel, kMinDecibel, kMaxDecibel);
    return db < 0.0f ? Lerp(0.0f, 0.5f, (db - kMinDecibel) / -kMinDecibel) : Lerp(0.5f, 1.0f, db / kMaxDecibel);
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
        if (!source->isPlaying()) {
            return source.get();
        }
    }
    return nullptr;
}

}  // namespace Quor::Audio::Details
