// Internal: orders hit records by their `distance`, nearest first, NaN before every number.
// Start with `Compare`; PhysicsUtil and Physics2DUtil name it for their 3D and 2D hits.
#pragma once

#include <cmath>

namespace Quor::Utils::Details {

/// `Hit` is any hit record with a float `distance`.
template <class Hit>
class HitDistanceComparer {
public:
    /// The one shared instance.
    static const HitDistanceComparer& Default() {
        static const HitDistanceComparer comparer;
        return comparer;
    }

    /// Negative, zero or positive as a is nearer than, as near as, or farther than b.
    int Compare(const Hit& a, const Hit& b) const {
        if (a.distance < b.distance) {
            return -1;
        }
        if (a.distance > b.distance) {
            return 1;
        }
        if (a.distance == b.distance) {
            return 0;
        }
        return std::isnan(a.distance) ? (std::isnan(b.distance) ? 0 : -1) : 1;
    }
};

}  // namespace Quor::Utils::Details
