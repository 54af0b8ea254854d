// One cell of a tiled group: its number and the members in it, in the order they entered.
// Owned by TiledGroup, which moves `Node`s between cells with `Append` and `Detach`.
#pragma once

#include <vector>

namespace Quor::World {
class BaseBehaviour;
}

namespace Quor::World::Details {

class Tile {
public:
    /// A member of a tiled group and the cell it is in.
    struct Node {
        BaseBehaviour* bhv = nullptr;
        Tile* tile = nullptr;
    };

    explicit Tile(int index) : index_(index) {}

    int index() const { return index_; }
    const std::vector<Node*>& nodes() const { return nodes_; }

    /// Puts `node` at the end of this cell and points it here.
    void Append(Node& node);
    /// Takes `node` out of this cell.
    void Detach(Node& node);
    void Clear() { nodes_.clear(); }

private:
    int index_;
    std::vector<Node*> nodes_;
};

}  // namespace Quor::World::Details
