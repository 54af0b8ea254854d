// The sights a pilot has taken and not yet let go, oldest first. Slots are reused from sight to
// sight (with their lists of pieces), so a pilot looking every frame allocates nothing once the
// queue holds a reaction time of sights. Start with `Look(..., queue.Next())`, then `Commit()`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/details/TowerSight.h"

namespace Main::Game::Details {

class SightQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    /// The `index`-th oldest sight held.
    const TowerSight& operator[](std::size_t index) const { return slots_[(head_ + index) % slots_.size()]; }
    const TowerSight& front() const { return (*this)[0]; }

    /// The free slot after the newest sight, to be filled; it joins the queue on `Commit`.
    TowerSight& Next() {
        if (count_ == slots_.size()) {
            std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end());
            head_ = 0;
            slots_.emplace_back();
        }
        return slots_[(head_ + count_) % slots_.size()];
    }
    void Commit() { ++count_; }
    void PopFront() {
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    void Clear() { count_ = 0; }

private:
    std::vector<TowerSight> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Main::Game::Details
