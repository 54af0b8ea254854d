#include "engine/random/RandomStream.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr float kTop24 = 16777215.0f;  // 2^24 - 1, so the top step maps exactly to 1
}

float RandomStream::value() { return static_cast<float>(generator_.NextUInt() >> 8u) / kTop24; }

float RandomStream::Range(float min, float max) {
    const float t = value();
    if (t == 1.0f) {
        return max;
    }
    // Rounding of min + (max - min) * t may step past an end; keep the draw inside.
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

int RandomStream::Range(int min, int max) {
    if (max == min) {
        return min;
    }
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const auto offset =
        static_cast<std::int64_t>(generator_.Bounded(static_cast<std::uint32_t>(span > 0 ? span : -span)));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

}  // namespace Engine
