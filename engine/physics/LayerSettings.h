// Layer names and which layers collide, from a settings asset the game loads at start. Start
// with `LayerSettings::Load(store, "Settings/Layers").Apply(PhysicsSystem::Of(runtime).world())`.
//
//   assets/Settings/Layers.json
//   { "layers": { "8": "Pad", "9": "Ball", "10": "Fragment" },
//     "ignoreCollisions": [ ["Fragment", "Ball"], ["Fragment", "Fragment"] ] }
//
// "layers" names layers by number (0 .. 31); the built-in names ("Default", "UI" ...) stay.
// "ignoreCollisions" lists the pairs of layers (by name) that pass through each other; every
// other pair collides. Errors are std::invalid_argument naming the file and the member.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class AssetStore;
class IPhysicsWorld;

class LayerSettings {
public:
    /// Reads the settings document; `source` names it in errors.
    static LayerSettings Parse(const nlohmann::json& document, const std::string& source);
    /// Reads the JSON text asset `path` (no extension) of `store`; a missing asset is an error.
    static LayerSettings Load(const AssetStore& store, std::string_view path);

    /// Names the layers (`Layers::Define`) and sets the whole collision matrix of `world`.
    void Apply(IPhysicsWorld& world) const;

    /// Layer numbers and the names the settings give them.
    const std::map<int, std::string>& names() const { return names_; }
    /// The pairs of layer numbers that do not collide.
    const std::vector<std::pair<int, int>>& ignored() const { return ignored_; }

private:
    std::map<int, std::string> names_;
    std::vector<std::pair<int, int>> ignored_;
};

}  // namespace Engine
