// The audio service: a music source and a pool of effect sources routed to the mixer groups
// "Music" and "Sfx", the clips of the audio folder by name, and the effects switch and volumes
// in the stored settings ("useSFX", "MusicVol", "SfxVol"). Start with `PlayRandomPitch`.
// The sources live on the scene objects "_Sound/Music" and "_Sound/Sound", kept across loads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"
#include "engine/settings/StoredSettings.h"
#include "framework/audio/AudioSetting.h"
#include "framework/audio/IAudioService.h"
#include "framework/audio/details/EffectVoices.h"
#include "framework/resource/IResourceService.h"

namespace Quor::Audio::Details {

class AudioService final : public IAudioService {
public:
    /// Stored-settings key of the music volume, and name of the mixer's music parameter.
    static constexpr const char* KEY_MUSIC_VOLUME = "MusicVol";
    /// Stored-settings key of the effects volume, and name of the mixer's effects parameter.
    static constexpr const char* KEY_SFX_VOLUME = "SfxVol";
    /// Linear volume of the music source while everything is paused (about -14 dB).
    static constexpr float kDuckedMusicVolume = 0.2f;
    /// Stored-settings key of the effects switch (1 on, anything else off).
    static constexpr const char* KEY_USE_SFX = "useSFX";

    /// Loads every clip under `setting.audioDir` and builds all sources in the scene of
    /// `runtime`, which also holds the stored settings; plays through `system`.
    AudioService(AudioSetting setting, Resource::IResourceService& resources,
                 Engine::Runtime& runtime = Engine::Runtime::Current(),
                 Engine::AudioSystem& system = Engine::AudioSystem::Shared());
    ~AudioService() override;

    void Initialize() override;
    void PlayMusic(std::string_view name, bool loop) override;
    void StopMusic() override;
    void PlaySound(std::string_view name, bool force) override;
    /// Plays `clip` on a free source, or with `force` on the last source even while it plays.
    /// A source that holds this very clip restarts it at the pitch it has.
    void PlaySound(const ClipRef& clip, bool force);
    void PlayRandomPitch(const ClipRef& clip) override;
    void PlayRandomPitch(const ClipRef& clip, SoundPriority priority) override;
    void PlayRandomSound(std::span<const ClipRef> clips) override;
    void PlayRandomSound(std::span<const ClipRef> clips, SoundPriority priority) override;
    /// Stops every effect source.
    void StopAllSfx();
    /// Pauses the music (when it has a clip) and logs "Pause Music".
    void PauseMusic();
    /// Continues paused music from where it was paused.
    void ResumeMusic();
    /// Name of the music source's clip, or "" when it has none.
    std::string GetCurrentMusicName() const;

    bool GetUseSFX() const override { return useSFX_; }
    void SetUseSFX(bool bOK) override;
    float GetSfxVolume() const override { return sfxVolume_; }
    void SetSfxVolume(float volume) override;
    float GetMusicVolume() const override { return musicVolume_; }
    void SetMusicVolume(float volume) override;
    /// Pauses every effect and ducks the music to `kDuckedMusicVolume`; also while the engine
    /// is paused (`Engine::Time::Pause`), from its next frame on.
    void PauseAll() override;
    void ResumeAll() override;

    /// Volume 0..1 (clamped) to decibels: 0..0.5 onto -80..0 dB, 0.5..1 onto 0..+20 dB.
    static float VolumeToDecibel(float volume);
    /// The inverse: -80..0 dB onto 0..0.5, 0..+20 dB onto 0.5..1, input clamped.
    static float DecibelToVolume(float decibel);

    const AudioSetting& setting() const { return setting_; }
    /// The effect sources, in pool order; they read as none once their object is destroyed.
    const std::vector<Engine::WeakRef<Engine::AudioSource>>& sfxSources() const;
    /// The music source, or none once its object is destroyed.
    Engine::AudioSource* musicSource() const { return musicSource_.get(); }
    /// The playable clips by name.
    const std::unordered_map<std::string, ClipRef>& audioClips() const { return audioClips_; }

private:
    ClipRef FindClip(std::string_view name) const;
    std::shared_ptr<Engine::AudioMixerGroup> FindGroup(std::string_view name) const;
    /// Logs "sources are not enough" at most once a second, with the count of refusals.
    void WarnRefused();
    void StoreVolume(const char* key, float volume);
    /// The stored volume under `key`, float or whole number; 0.5 when absent.
    float StoredVolume(const char* key) const;

    AudioSetting setting_;
    Engine::StoredSettings& settings_;
    std::unordered_map<std::string, ClipRef> audioClips_;
    const Engine::Time& time_;
    Engine::WeakRef<Engine::AudioSource> musicSource_;
    std::unique_ptr<EffectVoices> voices_;
    void FollowEnginePause();

    int pauseHolds_ = 0;  // PauseAll calls not yet resumed, the engine's pause among them
    bool heldByEngine_ = false;
    Engine::FrameHook pauseHook_;
    int refused_ = 0;
    std::optional<double> lastRefusalWarning_;
    bool useSFX_ = true;
    float musicVolume_ = 0.5f;
    float sfxVolume_ = 0.5f;
};

}  // namespace Quor::Audio::Details
