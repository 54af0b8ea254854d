/*
 * Sorts behaviours into a flat, row-by-row array of cells so that a lookup by position reads a
 * single cell. The map owns one node per member id, and the cells only link to those nodes.
 * Adding, moving and selecting go through the same clamped index, so they can use it without a
 * bounds check. The cell array is filled once in the constructor and must not grow later, because
 * nodes point back at their cells.
 */
#include "framework/world/details/TiledGroup.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/world/BaseBehaviour.h"

namespace Quor::World::Details {

namespace {

std::size_t CellCount(const glm::vec3& tileSize, const glm::vec3& boardSize) {
    // Written as negations so that NaN is refused too; a zero side would become a divisor in
    // `ToIndex`.
    if (!(tileSize.x > 0.0f) || !(tileSize.y > 0.0f)) {
        throw std::invalid_argument("tileSize: cell sides must be positive");
    }
    const double cells = std::trunc(static_cast<double>(boardSize.x) * boardSize.y);
    if (!(boardSize.x >= 0.0f) || !(boardSize.y >= 0.0f) || !std::isfinite(cells) ||
        cells >= std::numeric_limits<int>::max()) {  // cell numbers are ints
        throw std::invalid_argument("boardSize: must be a finite, non-negative number of cells");
    }
    // A board of 10 by 5 gives 51 cells, numbered 0 to 50. An empty board still gets one, so
    // `tiles_.size() - 1` cannot wrap.
    return static_cast<std::size_t>(cells) + 1;  // + the overflow cell
}

}  // namespace

TiledGroup::TiledGroup(WorldService& world, std::uint32_t index, std::string name, const glm::vec3& startPos,
                       const glm::vec3& tileSize, const glm::vec3& boardSize)
    : Group(world, index, std::move(name)), startPos_(startPos), tileSize_(tileSize), boardSize_(boardSize) {
    const std::size_t cells = CellCount(tileSize, boardSize);
    tiles_.reserve(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        tiles_.emplace_back(static_cast<int>(i));
    }
}

int TiledGroup::ToIndex(const glm::vec3& pos) const {
    const glm::vec3 d = pos - startPos_;
    // In double so that far-away or non-finite positions clamp instead of overflowing an int.
    const double column = std::trunc(static_cast<double>(d.x) / tileSize_.x);
    const double row = std::trunc(static_cast<double>(d.y) / tileSize_.y);
    const double width = std::trunc(static_cast<double>(boardSize_.x));
    // With 2 by 2 tiles on a board 10 wide, an offset of (5, 3) is column 2, row 1, so cell 12.
    const double index = column + row * width;
    const double last = static_cast<double>(tiles_.size() - 1);
    if (!(index > 0.0)) {
        return 0;  // also NaN
    }
    return static_cast<int>(index < last ? index : last);
}

bool TiledGroup::Add(BaseBehaviour* bhv) {
    if (!bhv) {
        return false;
    }
    auto [at, added] = nodes_.try_emplace(bhv->uid(), Tile::Node{bhv, nullptr});
    if (!added) {
        return false;
    }
    tiles_[static_cast<std::size_t>(ToIndex(bhv->position()))].Append(at->second);
    bhv->groups_set(bhv->groups() | bit());
    return true;
}

bool TiledGroup::Remove(BaseBehaviour* bhv) {
    if (!bhv) {
        return false;
    }
    auto found = nodes_.find(bhv->uid());
    if (found == nodes_.end()) {
        return false;
    }
    // Detach first: the cell would otherwise keep a link to a node that the erase destroys.
    found->second.tile->Detach(found->second);
    nodes_.erase(found);
    bhv->groups_set(bhv->groups() & ~bit());
    return true;
}

void TiledGroup::Clear() {
    for (Tile& tile : tiles_) {
        tile.Clear();
    }
    nodes_.clear();
}

void TiledGroup::PositionChanged(BaseBehaviour* bhv, const glm::vec3& pos) {
    if (!bhv) {
        return;
    }
    auto found = nodes_.find(bhv->uid());
    if (found == nodes_.end()) {
        return;
    }
    Tile::Node& node = found->second;
    Tile& target = tiles_[static_cast<std::size_t>(ToIndex(pos))];
    // A move within one cell keeps the member's place in the entry order, which decides what
    // `SelectSingle` returns.
    if (node.tile != &target) {
        node.tile->Detach(node);
        target.Append(node);
    }
}

BaseBehaviour* TiledGroup::SelectSingle(const glm::vec3& pos) const {
    const Tile& tile = tiles_[static_cast<std::size_t>(ToIndex(pos))];
    return tile.nodes().empty() ? nullptr : tile.nodes().front()->bhv;
}

}  // namespace Quor::World::Details
