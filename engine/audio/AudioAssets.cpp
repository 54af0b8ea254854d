/*
 * Ties the two audio asset types to their file extensions and file loaders in a store; for one
 * clip name, .wav is tried before .ogg.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

void RegisterAudioAssets(AssetStore& store) {
    store.RegisterLoader<AudioClip>(
        "AudioClip", {".wav", ".ogg"},
        [](const std::filesystem::path& file) { return AudioClip::LoadFile(file); });
    store.RegisterLoader<AudioMixer>(
        "AudioMixer", {".mixer"},
        [](const std::filesystem::path& file) { return AudioMixer::LoadFile(file); });
}

}  // namespace Engine
