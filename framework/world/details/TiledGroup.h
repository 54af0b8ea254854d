// The tiled kind of group: members sorted into the cells of a grid over x and y, with one
// overflow cell past the grid. `SelectSingle` looks at one cell only. Keeps its slot when cleared.
#pragma once

#include <glm/vec3.hpp>

#include <unordered_map>
#include <vector>

#include "framework/world/Guid.h"
#include "framework/world/ITiledGroup.h"
#include "framework/world/details/Group.h"
#include "framework/world/details/Tile.h"

namespace Quor::World::Details {

class TiledGroup final : public Group, public ITiledGroup {
public:
    /// Cells are `tileSize.x` by `tileSize.y`, `boardSize.x` per row and `boardSize.y` rows, from
    /// the corner `startPos`. Throws std::invalid_argument naming `tileSize` when a cell side is not
    /// positive, and `boardSize` when the board is negative or not finite.
    TiledGroup(WorldService& world, std::uint32_t index, std::string name, const glm::vec3& startPos,
               const glm::vec3& tileSize, const glm::vec3& boardSize);
    TiledGroup(const TiledGroup&) = delete;
    TiledGroup& operator=(const TiledGroup&) = delete;

    std::size_t count() const override { return nodes_.size(); }
    /// The cell of a position: column + row × width, clamped to the cells (the last one is the
    /// overflow cell).
    int ToIndex(const glm::vec3& pos) const;
    /// False for none or a member; otherwise appends it to the cell of its position.
    bool Add(BaseBehaviour* bhv) override;
    bool Remove(BaseBehaviour* bhv) override;
    /// Empties every cell; former members keep their bits and the group keeps its slot.
    void Clear() override;
    /// Moves the member to the cell of `pos` when that differs from its cell.
    void PositionChanged(BaseBehaviour* bhv, const glm::vec3& pos) override;
    using IGroup::SelectSingle;
    /// The member that entered the cell of `pos` first, or none.
    BaseBehaviour* SelectSingle(const glm::vec3& pos) const override;

    const glm::vec3& startPos() const { return startPos_; }
    const glm::vec3& tileSize() const { return tileSize_; }
    const glm::vec3& boardSize() const { return boardSize_; }
    const std::vector<Tile>& tiles() const { return tiles_; }

private:
    glm::vec3 startPos_;
    glm::vec3 tileSize_;
    glm::vec3 boardSize_;
    std::vector<Tile> tiles_;
    std::unordered_map<Guid, Tile::Node, GuidHash> nodes_;  // node addresses stay put on rehash
};

}  // namespace Quor::World::Details
