// Random draws for the framework and the game: the shared standard source, seedable sources,
// range draws, directions, rotations and the cone draw. Start with `RandomUtil::Standard()`.
//
//   IRandom& rng = RandomUtil::Standard();
//   float angle = RandomUtil::Angle(rng);              // [0, 360)
//   int pick = RandomUtil::RangeInt(rng, 5);           // 0 ... 4: bounds are (rng, max, min = 0)
//   auto seeded = RandomUtil::CreateVB_RNG(1.0);       // reproducible
//
// Operations taking `IRandom* rng = nullptr` fall back to `Standard()`; those taking `IRandom&`
// require a source. Draws are made in the order documented, which matters for seeded sources.
#pragma once

#include "framework/utils/Bounds.h"
#include "framework/utils/EngineRNG.h"
#include "framework/utils/IRandom.h"
#include "framework/utils/MicrosoftRNG.h"
#include "framework/utils/Rect.h"
#include "framework/utils/VB_RNG.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>

namespace Quor::Utils {

class RandomUtil {
public:
    using EngineRNG = Utils::EngineRNG;
    using VB_RNG = Utils::VB_RNG;
    using MicrosoftRNG = Utils::MicrosoftRNG;

    /// Shapes the angular spread of `RandomCone`.
    enum class RandomDistribution : int {
        linear = 0,   ///< uniform in angle
        pow = 1,      ///< biased toward the axis
        inv_pow = 2,  ///< biased toward the rim
    };

    RandomUtil() = delete;

    // [SECTION] Sources

    /// The one shared `EngineRNG`, created on first use and never replaced.
    static IRandom& Standard();
    /// A new `MicrosoftRNG` with the given seed.
    static std::unique_ptr<IRandom> CreateRNG(std::int32_t seed);
    /// A new `MicrosoftRNG` seeded from the clock.
    static std::unique_ptr<IRandom> CreateRNG();
    /// A new `VB_RNG` seeded from the local time of day.
    static std::unique_ptr<VB_RNG> CreateVB_RNG();
    /// A new `VB_RNG`, fully reproducible from seed.
    static std::unique_ptr<VB_RNG> CreateVB_RNG(double seed);

    // [SECTION] Scalars

    /// rng.Next() * 360: degrees in [0, 360).
    static float Angle(IRandom& rng);
    /// rng.Next() * 2π.
    static float Radian(IRandom& rng);
    /// 0 or 1.
    static int Pop(IRandom& rng);
    /// -1 or +1.
    static int Sign(IRandom& rng);
    /// true or false, even odds.
    static bool Bool(IRandom& rng);
    /// true with probability oddsOfTrue (0 never, 1 always).
    static bool Bool(IRandom& rng, float oddsOfTrue);
    /// -1, 0 or +1.
    static int Shift(IRandom& rng);

    /// min + (max - min) * rng.NextDouble(): note the order (rng, max, min), so
    /// `Range(rng, n)` draws in [0, n).
    static float Range(IRandom& rng, float max, float min = 0.0f);
    static float RangeFloat(IRandom& rng, float max, float min = 0.0f);
    /// rng.Next(min, max): note the order (rng, max, min).
    static std::int32_t Range(IRandom& rng, std::int32_t max, std::int32_t min = 0);
    static std::int32_t RangeInt(IRandom& rng, std::int32_t max, std::int32_t min = 0);
    /// rng.Next(min, max) in the usual (min, max) order; null rng means `Standard()`.
    static std::int32_t RangeInt(std::int32_t min, std::int32_t max, IRandom* rng = nullptr);
    /// The engine's float range draw, both ends inclusive.
    static float Range(float min, float max);
    /// `Standard().Next()`.
    static float Next();
    /// The engine's inclusive range draw between (1 - factor) and (1 + factor) times baseValue.
    static float RandomFactor(float baseValue, float factor = 0.1f);

    // [SECTION] Picks

    /// One element chosen by the engine's integer range draw; std::out_of_range when empty.
    template <class T>
    static const T& Param(std::span<const T> arg);
    template <class T>
    static const T& Param(std::initializer_list<T> arg) {
        return Param(std::span<const T>(arg.begin(), arg.size()));
    }
    /// defaultValue when values is empty (no draw); else one element drawn on `Standard()`.
    template <class List, class T>
    static T Random(const List& values, T defaultValue);

    // [SECTION] Vectors and rotations

    /// θ = Next() * 2π, then φ = Next() * 2π: (sin θ cos φ, sin θ sin φ, cos θ).
    static glm::vec3 OnUnitSphere(IRandom& rng);
    /// a = Next() * 2π: (sin a, cos a).
    static glm::vec2 OnUnitCircle(IRandom& rng);
    /// `OnUnitSphere` scaled by a third draw.
    static glm::vec3 InsideUnitSphere(IRandom& rng);
    /// `OnUnitCircle` scaled by a second draw.
    static glm::vec2 InsideUnitCircle(IRandom& rng);
    /// A vector perpendicular to axis, turned about axis by `Angle(rng)` degrees.
    static glm::vec3 AroundAxis(IRandom& rng, glm::vec3 axis);
    /// The rotation by `Angle(rng)` degrees about `OnUnitSphere(rng)` (angle drawn first).
    static glm::quat Rotation(IRandom& rng);
    /// A point in rect; x drawn first. Bounds are passed (min, max) to the (rng, max, min)
    /// draw, so each component lies in (min, max] on the standard source.
    static glm::vec2 RandomRect(const Rect& rect, IRandom* rng = nullptr);
    /// A point in bounds, drawn x, y, z, each as in `RandomRect`.
    static glm::vec3 RandomBounds(const Bounds& bounds, IRandom* rng = nullptr);
    /// Each component (Next() - 0.5) * 2, drawn x, y, z.
    static glm::vec3 RandomVector3(IRandom* rng = nullptr);
    /// A vector of the given length within maxangle radians of the up axis (0, 1, 0).
    /// Always draws from `Standard()`.
    static glm::vec3 RandomCone(float maxangle, float length,
                                RandomDistribution dist = RandomDistribution::linear);
    /// As above with length |dirlen|, centred on dirlen instead of the up axis.
    static glm::vec3 RandomCone(float maxangle, glm::vec3 dirlen,
                                RandomDistribution dist = RandomDistribution::linear);
    /// (s, s, s) with s = `RandomFactor(baseValue, factor)`.
    static glm::vec3 RandomScale(float baseValue, float factor);

    // [SECTION] Raw draws on the standard source

    /// `Standard().Next(0, 2147483647)`.
    static std::int32_t RndGenI();
    /// `Standard().Next(0xFFFFFFFFu)`.
    static std::uint32_t RndGenU();
    /// `Standard().Next()`.
    static float RndGenF();
    /// Each component (RndGenF() - 0.5) * 2, drawn x, y, z.
    static glm::vec3 RndGenV3();

private:
    static IRandom& OrStandard(IRandom* rng) { return rng != nullptr ? *rng : Standard(); }
    static int EngineIndex(int count);
};

template <class T>
const T& RandomUtil::Param(std::span<const T> arg) {
    if (arg.empty()) {
        throw std::out_of_range("arg: RandomUtil::Param needs at least one value");
    }
    return arg[static_cast<std::size_t>(EngineIndex(static_cast<int>(arg.size())))];
}

template <class List, class T>
T RandomUtil::Random(const List& values, T defaultValue) {
    const auto count = static_cast<std::int32_t>(values.size());
    if (count == 0) {
        return defaultValue;
    }
    return values[static_cast<std::size_t>(RangeInt(0, count))];
}

}  // namespace Quor::Utils
