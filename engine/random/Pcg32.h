// PCG32 (XSH RR, 64-bit state, 32-bit output): a small, fast, seedable uniform generator.
// Start with `Pcg32(seed, stream)` and `NextUInt()`; `Bounded(n)` draws in [0, n) without bias.
#pragma once

#include <cstdint>

namespace Engine {

class Pcg32 {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    /// The complete state; saving and restoring it replays a sequence exactly.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 1;
        friend bool operator==(const State&, const State&) = default;
    };

    /// Seeds as the reference `pcg32_srandom(seed, stream)`: equal pairs give equal sequences.
    explicit Pcg32(std::uint64_t seed = kDefaultSeed, std::uint64_t stream = kDefaultStream) {
        Seed(seed, stream);
    }

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream) {
        _state = {0, (stream << 1u) | 1u};
        NextUInt();
        _state.state += seed;
        NextUInt();
    }

    /// Next 32 uniform bits.
    std::uint32_t NextUInt() {
        const std::uint64_t old = _state.state;
        _state.state = old * kMultiplier + _state.increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    /// Uniform in [0, bound), unbiased (rejects the low remainder); 0 when bound is 0.
    std::uint32_t Bounded(std::uint32_t bound) {
        if (bound == 0) {
            return 0;
        }
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint32_t r = NextUInt();
            if (r >= threshold) {
                return r % bound;
            }
        }
    }

    const State& state() const { return _state; }
    void state_set(const State& state) { _state = state; }

private:
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    State _state;
};

}  // namespace Engine
