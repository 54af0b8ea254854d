// How much an effect matters when every effect source is busy: a new effect takes the source of
// the oldest effect of the lowest priority not above its own, which fades out. Start with `High`.
#pragma once

#include <cstdint>

namespace Quor::Audio {

enum class SoundPriority : std::uint8_t {
    /// Frequent sounds a newer one may cut short: the ball's bounce.
    Low,
    /// The default: a pad breaking, particle effects.
    Normal,
    /// Sounds the player must hear: fever and the interface's clicks.
    High,
};

}  // namespace Quor::Audio
