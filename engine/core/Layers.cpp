/*
 * Keeps one process-wide table of layer names, indexed by layer number, and turns names into
 * numbers and bit masks. `GetMask` takes no lock itself: it calls `NameToLayer`, which locks the
 * table for each name.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>
#include <stdexcept>

#include "engine/EngineConfig.h"

namespace Engine {

namespace {
struct Table {
    std::mutex lock;
    // Slots past the listed names start empty, which means unnamed.
    std::array<std::string, Config::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
Table& Shared() {
    static Table table;
    return table;
}
}  // namespace

void Layers::Define(int index, std::string name) {
    if (index < 0 || index >= Config::kLayerCount) {
        throw std::invalid_argument("index");
    }
    Table& table = Shared();
    std::lock_guard guard(table.lock);
    for (int i = 0; i < Config::kLayerCount; ++i) {
        // The layer's own slot is left out of the comparison, so giving it the name it already has
        // succeeds.
        if (name.empty() || (i != index && table.names[static_cast<std::size_t>(i)] == name)) {
            throw std::invalid_argument("name");
        }
    }
    table.names[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    Table& table = Shared();
    std::lock_guard guard(table.lock);
    for (int i = 0; i < Config::kLayerCount; ++i) {
        // Without the empty test, an empty name would match the first unnamed slot instead of
        // giving -1.
        if (!name.empty() && table.names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int index) {
    if (index < 0 || index >= Config::kLayerCount) {
        return {};
    }
    Table& table = Shared();
    std::lock_guard guard(table.lock);
    return table.names[static_cast<std::size_t>(index)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            throw std::out_of_range("no layer named '" + std::string(name) + "'");
        }
        // "Water" (4) and "UI" (5) give 16 | 32 = 48; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
