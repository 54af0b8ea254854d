/*
 * Fills a 16-bit buffer with a sine starting at phase zero and moves it into a one-channel clip.
 */
#include "tests/support/ToneClip.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Testing {

std::shared_ptr<Engine::AudioClip> ToneClip(std::string name, float seconds, float frequency,
                                            int sampleRate) {
    // The length is cut to whole samples: 0.5 s at 44100 Hz gives 22050.
    std::vector<std::int16_t> samples(
        static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        // A peak of 16000 stays within the 16-bit limit of 32767.
        samples[i] = static_cast<std::int16_t>(16000 * std::sin(phase));
    }
    return std::make_shared<Engine::AudioClip>(std::move(name), 1, sampleRate, std::move(samples));
}

}  // namespace Testing
