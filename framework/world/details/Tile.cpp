/*
 * Keeps the node list and each node's back pointer in step; moving a node takes Detach, then
 * Append.
 */
#include "framework/world/details/Tile.h"

#include <algorithm>

namespace Quor::World::Details {

void Tile::Append(Node& node) {
    nodes_.push_back(&node);
    node.tile = this;
}

void Tile::Detach(Node& node) {
    auto found = std::find(nodes_.begin(), nodes_.end(), &node);
    if (found != nodes_.end()) {
        // Erasing in place preserves the entry order.
        nodes_.erase(found);
    }
    node.tile = nullptr;
}

}  // namespace Quor::World::Details
