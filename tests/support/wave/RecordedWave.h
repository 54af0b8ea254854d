// Test helper: reads back what OpenAL's wave driver wrote, for tests that listen to the mix.
//
//   std::vector<float> heard = Testing::ReadMono(recording);   // the first channel, -1..1
#pragma once

#include <filesystem>
#include <vector>

namespace Testing {

/// The first channel of the sound file at `file`; none (and a test failure naming it) when it
/// cannot be opened.
std::vector<float> ReadMono(const std::filesystem::path& file);

}  // namespace Testing
