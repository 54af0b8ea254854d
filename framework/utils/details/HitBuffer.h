// Internal: the one shared hit buffer a family of ray queries casts into (PhysicsUtil in 3D,
// Physics2DUtil in 2D), with the steps they share. Start with `Nearest` and `All`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "framework/collections/ITempCollection.h"
#include "framework/collections/TempList.h"
#include "framework/utils/ArrayUtil.h"

namespace Quor::Utils::Details {

/// `Hit` is a hit record with a `collider` pointer; `Comparer::Default().Compare(a, b)` orders
/// two hits nearest first. Every step clears the entries it looked at back to the zero record,
/// so the buffer is left cleared. Main thread only.
template <class Hit, class Collider, class Comparer, int Size>
class HitBuffer {
public:
    using Colliders = std::span<Collider* const>;

    /// The `Size` shared entries, made on first use.
    static std::vector<Hit>& Entries() {
        static std::vector<Hit> entries(Size);
        return entries;
    }

    /// Resets the first `count` entries to the zero record.
    static void Clear(int count) { std::fill_n(Entries().begin(), count, Hit{}); }

    /// Sorts the first `count` entries nearest first and takes the first accepted one into
    /// `hit`; with none accepted, answers false and sets `hit` to the zero record.
    template <class Accept>
    static bool Nearest(int count, Hit& hit, Accept accept) {
        auto& buffer = Entries();
        const auto& comparer = Comparer::Default();
        std::sort(buffer.begin(), buffer.begin() + count,
                  [&](const Hit& a, const Hit& b) { return comparer.Compare(a, b) < 0; });
        for (int i = 0; i < count; ++i) {
            if (accept(buffer[static_cast<std::size_t>(i)])) {
                hit = buffer[static_cast<std::size_t>(i)];
                Clear(count);
                return true;
            }
        }
        Clear(count);
        hit = Hit{};
        return false;
    }

    /// Hands every accepted hit of the first `count` entries to `emit`, clearing each entry once
    /// looked at; answers `count`.
    template <class Accept, class Emit>
    static int All(int count, Accept accept, Emit emit) {
        auto& buffer = Entries();
        for (int i = 0; i < count; ++i) {
            Hit& entry = buffer[static_cast<std::size_t>(i)];
            if (accept(entry)) {
                emit(entry);
            }
            entry = Hit{};
        }
        return count;
    }

    /// A new array of exactly the accepted hits of what `cast()` puts into the buffer (`cast`
    /// answers the number of entries it filled).
    template <class Cast, class Accept>
    static std::vector<Hit> NewArray(Cast cast, Accept accept) {
        auto list = Collections::TempList<Hit>::GetList();
        All(cast(), accept, [&](const Hit& hit) { list->Add(hit); });
        std::vector<Hit> hits(list->Count());
        list->CopyTo(hits);
        return hits;
    }

    /// Accepts a hit whose collider is among `colliders`.
    static auto Among(Colliders colliders) {
        return [colliders](const Hit& hit) { return Contains(colliders, hit.collider); };
    }

    /// Accepts a hit whose collider is not among `ignored`.
    static auto NotAmong(Colliders ignored) {
        return [ignored](const Hit& hit) { return !Contains(ignored, hit.collider); };
    }

    /// Stores hits into `results` in order until it is full; later hits are dropped.
    static auto Into(std::span<Hit> results) {
        return [results, stored = std::size_t{0}](const Hit& hit) mutable {
            if (stored < results.size()) {
                results[stored++] = hit;
            }
        };
    }

    /// Appends every hit to `results`.
    static auto Into(std::vector<Hit>& results) {
        return [&results](const Hit& hit) { results.push_back(hit); };
    }

    /// Adds every hit to `results`.
    static auto Into(Collections::ITempCollection<Hit>& results) {
        return [&results](const Hit& hit) { results.Add(hit); };
    }

private:
    static bool Contains(Colliders set, const Collider* collider) {
        return ArrayUtil::Contains(set, collider);
    }
};

}  // namespace Quor::Utils::Details
