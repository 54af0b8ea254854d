// Test helper: a mono clip of a steady sine, for audio tests that need a sound of known length.
//
//   auto clip = Testing::ToneClip("beep", 0.5f, 440.0f);   // 0.5 s of 440 Hz at 44.1 kHz
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Testing {

std::shared_ptr<Engine::AudioClip> ToneClip(std::string name, float seconds,
                                            float frequency = 440.0f, int sampleRate = 44100);

}  // namespace Testing
