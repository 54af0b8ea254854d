#include "tests/support/wave/RecordedWave.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstddef>

namespace Testing {

std::vector<float> ReadMono(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (in == nullptr) {
        ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
        return {};
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    std::vector<float> mono(static_cast<std::size_t>(info.frames));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = samples[i * static_cast<std::size_t>(info.channels)];
    }
    return mono;
}

}  // namespace Testing
