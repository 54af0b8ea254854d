// The percent-weighted random picks of LogicUtil over (record key, weight) candidates.
// Start with `LogicUtil::RandomPick(candidates)`; weights are points out of 100, not normalised.
//
//   std::vector<std::pair<InfoKey, float>> odds{{"common", 70}, {"rare", 25}};
//   InfoKey key = LogicUtil::RandomPick(odds, &rng);   // InfoKey::Null 5% of the time
#pragma once

#include "framework/info/InfoKey.h"
#include "framework/utils/IRandom.h"
#include "framework/utils/RandomUtil.h"

#include <span>
#include <utility>

namespace Quor::Utils::LogicUtil {

using WeightedKey = std::pair<Info::InfoKey, float>;

namespace Details {

/// Walks the candidates with x in [0, 100): the first whose weight is not below the rest of x
/// wins (so a NaN weight wins when reached); nullptr when the weights run out first.
inline const WeightedKey* PercentWalk(std::span<const WeightedKey> candidates, IRandom& random) {
    float x = random.Next() * 100.0f;
    for (const WeightedKey& candidate : candidates) {
        if (x > candidate.second) {
            x -= candidate.second;
        } else {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace Details

/// One draw, made before the candidates are read: the key picked with its weight in points
/// out of 100, or `InfoKey::Null` when the draw falls past the sum of the weights.
inline Info::InfoKey RandomPick(std::span<const WeightedKey> candidates, IRandom* random = nullptr) {
    IRandom& source = random != nullptr ? *random : RandomUtil::Standard();
    const WeightedKey* picked = Details::PercentWalk(candidates, source);
    return picked != nullptr ? picked->first : Info::InfoKey::Null;
}

/// As `RandomPick`, but a draw past the sum gives the last candidate. No draw for zero
/// candidates (`InfoKey::Null`) or one (its key), so a seeded source is left untouched.
inline Info::InfoKey RandomForcePick(std::span<const WeightedKey> candidates,
                                     IRandom* random = nullptr) {
    if (candidates.empty()) {
        return Info::InfoKey::Null;
    }
    if (candidates.size() == 1) {
        return candidates.front().first;
    }
    IRandom& source = random != nullptr ? *random : RandomUtil::Standard();
    const WeightedKey* picked = Details::PercentWalk(candidates, source);
    return picked != nullptr ? picked->first : candidates.back().first;
}

}  // namespace Quor::Utils::LogicUtil
