// Fuzzes the sound assets a user may replace: the input is read as a mixer file
// (Audios/<name>.mixer, JSON), as an Ogg Vorbis file's pages and headers, and as an encoded
// sound decoded from memory. A mixer that loads
// has its groups walked and its parameters set. Bad content is refused with std::runtime_error;
// any other exception, a crash, a hang or a sanitizer report is a bug. The decoders themselves live in libsndfile, which is not
// instrumented: only our reader callbacks and the block loop steer the search there.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OggVorbisHeader.h"

namespace {

// Larger than any mixer of the game and most of its sounds; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

void LoadMixer(std::string_view text) {
    std::shared_ptr<Engine::AudioMixer> mixer;
    try {
        mixer = Engine::AudioMixer::FromJson(text, "Fuzz", "Audios/Fuzz.mixer");
    } catch (const std::runtime_error&) {  // the documented rejection of bad content
        return;
    }
    for (const auto& group : mixer->FindMatchingGroups("")) {
        (void)group->path();
        (void)group->gain();
    }
    (void)mixer->FindMatchingGroups("Master/Sfx");
    // The parameter names the game sets, at the extremes the settings screen can reach.
    for (const char* name : {"MusicVol", "SfxVol", "Fuzz"}) {
        float value = 0.0f;
        if (mixer->SetFloat(name, -80.0f) && (!mixer->GetFloat(name, value) || value != -80.0f)) {
            __builtin_trap();  // a parameter that was set reads back what was set
        }
        mixer->SetFloat(name, 20.0f);
    }
    for (const auto& group : mixer->FindMatchingGroups("")) {
        (void)group->gain();
    }
}

void ReadHeader(std::span<const std::byte> bytes) {
    try {
        if (const auto header = Engine::ReadOggVorbisHeader(bytes, "Audios/fuzz.ogg")) {
            if (header->channels != 1 && header->channels != 2) {
                __builtin_trap();  // a header read is always of a playable sound
            }
        }
    } catch (const std::runtime_error&) {  // the documented rejection of a damaged stream
    }
}

void DecodeClip(std::span<const std::byte> bytes) {
    try {
        const auto clip = Engine::AudioClip::Decode(bytes, "fuzz", "Audios/fuzz.ogg");
        if (clip->channels() != 1 && clip->channels() != 2) {
            __builtin_trap();  // a decoded clip is always playable
        }
        (void)clip->length();
    } catch (const std::runtime_error&) {  // the documented rejection of bad content
    }
}

}  // namespace

// libvorbis (through libsndfile 1.2.0) loses its codec setup on some broken Ogg streams even
// though the sound file is closed; the leak check would stop every run at one of those.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    LoadMixer(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadHeader(std::as_bytes(std::span(data, size)));
    DecodeClip(std::as_bytes(std::span(data, size)));
    return 0;
}
