// Names of the physics layers an object can be on (`GameObject::layer`), and masks built from
// them. Start with `Layers::Define(8, "Pad")` at start-up and `Layers::GetMask({"Pad", "Ball"})`.
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    /// Names layer `index` (0 .. Config::kLayerCount - 1). std::invalid_argument ("index") out
    /// of range, or ("name") for an empty name or one another layer already has.
    static void Define(int index, std::string name);
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of the layer, empty when it has none or is out of range.
    static std::string LayerToName(int index);
    /// Bit i set for each named layer i; std::out_of_range names an unknown layer.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
