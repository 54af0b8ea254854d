// The percent-weighted random picks of LogicUtil over (key, weight) candidates; a key is any
// value whose default means "none", most often a record key (`Info::InfoKey`).
// Start with `LogicUtil::RandomPick(candidates)`; weights are points out of 100, not normalised.
//
//   std::vector<std::pair<InfoKey, float>> odds{{"common", 70}, {"rare", 25}};
//   InfoKey key = LogicUtil::RandomPick(odds, &rng);   // InfoKey::Null 5% of the time
#pragma once

#include "framework/utils/IRandom.h"
#include "framework/utils/RandomUtil.h"

#include <iterator>
#include <span>
#include <utility>

namespace Quor::Utils::LogicUtil {

/// A candidate key and its weight in points out of 100.
template <class Key>
using Weighted = std::pair<Key, float>;

namespace Details {

/// Walks the candidates with x in [0, 100): the first whose weight is not below the rest of x
/// wins (so a NaN weight wins when reached); nullptr when the weights run out first.
template <class Key>
const Weighted<Key>* PercentWalk(std::span<const Weighted<Key>> candidates, IRandom& random) {
    float x = random.Next() * 100.0f;
    for (const Weighted<Key>& candidate : candidates) {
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
/// out of 100, or no key (`Key{}`) when the draw falls past the sum of the weights.
template <class Candidates, class Key = typename Candidates::value_type::first_type>
Key RandomPick(const Candidates& candidates, IRandom* random = nullptr) {
    IRandom& source = random != nullptr ? *random : RandomUtil::Standard();
    const Weighted<Key>* picked = Details::PercentWalk<Key>(candidates, source);
    return picked != nullptr ? picked->first : Key{};
}

/// As `RandomPick`, but a draw past the sum gives the last candidate. No draw for zero
/// candidates (no key) or one (its key), so a seeded source is left untouched.
template <class Candidates, class Key = typename Candidates::value_type::first_type>
Key RandomForcePick(const Candidates& candidates, IRandom* random = nullptr) {
    if (std::empty(candidates)) {
        return Key{};
    }
    if (std::size(candidates) == 1) {
        return std::begin(candidates)->first;
    }
    IRandom& source = random != nullptr ? *random : RandomUtil::Standard();
    const Weighted<Key>* picked = Details::PercentWalk<Key>(candidates, source);
    return picked != nullptr ? picked->first : std::prev(std::end(candidates))->first;
}

}  // namespace Quor::Utils::LogicUtil
