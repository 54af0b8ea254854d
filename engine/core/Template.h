// Object templates and scenes stored as JSON under assets/: object trees with their components
// and field values. Start with `Template::Parse` (or the asset store's "Template" kind) and
// `Scene::Instantiate(const Template&)`. One object template:
//
//   { "name": "Ball", "tag": "Ball", "layer": 9, "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Spinner", "fields": { "speed": 2.5 } } ],
//     "children": [ { "name": "Trail" } ] }
//
// A scene holds several trees: { "objects": [ {...}, {...} ] }. Rotations are Euler degrees; a
// layer is a number or a name defined with `Layers::Define` before the template is parsed.
//
// A child may be an instance of another template, with overrides: any node member replaces the
// instanced root's ("name", "tag", "layer", "active", "position", "rotation", "scale"),
// "components" and "children" are added to its own, and "fields" replaces fields of its
// components by type. Twelve pieces of a pad:
//
//   "children": [ { "template": "Prefabs/HelixPieces/Piece30", "rotation": [0, 30, 0], "tag": "Deadly",
//                   "fields": { "MeshRenderer": { "material": "Materials/Theme0/Deadly" } } }, ... ]
//
// Component types come from the `ComponentRegistry`; every entry is read once as the template
// loads, so an unknown type, a bad field value or a broken reference is refused then, naming
// the file, the object, the component and the field. A field may refer to a stored asset or to
// an object or component of the same template (engine/core/TemplateFields.h):
//
//   "components": [
//     { "type": "MeshRenderer", "fields": { "material": "Materials/Theme0/Safe0" } },
//     { "type": "Ball", "fields": { "pfSplash": "Prefabs/Game/Splash", "trail": "Trail" } } ]
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class AssetStore;

/// One object of a template: its members, components with their fields, and children.
/// (At namespace level, so a header that only passes nodes along can declare it.)
struct TemplateNode {
    /// A component's type and its field values as stored: a JSON object, never null in a parsed
    /// template. Held behind a pointer so this header needs only <nlohmann/json_fwd.hpp>; read
    /// `*entry.fields` where <nlohmann/json.hpp> is included. Shared and never changed, so
    /// copying a node (an instance of another template) copies no fields.
    struct ComponentEntry {
        std::string type;
        std::shared_ptr<const nlohmann::json> fields;
    };
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  ///< Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    using ComponentEntry = TemplateNode::ComponentEntry;
    using Node = TemplateNode;

    /// Parses a template or scene document and checks its component entries; references to
    /// assets resolve through `assets` (none: a template with such a reference is refused).
    /// std::invalid_argument naming `source` and the place (line and column for bad JSON, the
    /// member path for a bad value, the object, component and field for a bad field).
    static std::shared_ptr<Template> Parse(std::string_view text, std::string source,
                                           const AssetStore* assets = nullptr);
    /// Reads and parses a file; std::invalid_argument naming it when it cannot be read.
    static std::shared_ptr<Template> LoadFile(const std::filesystem::path& file, const AssetStore* assets = nullptr);
    /// Registers the asset kind "Template" (files ending in ".json") with `store`; the templates
    /// it loads resolve their references through `store`.
    static void RegisterLoader(AssetStore& store);

    /// The top-level objects: one for an object template, any number for a scene.
    const std::vector<Node>& roots() const { return roots_; }
    /// The one root of an object template; std::logic_error naming the source otherwise.
    const Node& root() const;
    /// Where the template came from (a file name), for messages.
    const std::string& source() const { return source_; }

    /// An asset a field of this template refers to, loaded when the template loaded; null for
    /// one it does not refer to.
    std::shared_ptr<void> ReferencedAsset(std::type_index kind, const std::string& path) const;

    /// The node at `path` below `root` ("." for the root, "Trail/Spark" for a grandchild), or null.
    static const Node* FindNode(const Node& root, std::string_view path);

private:
    class Checker;
    class Reader;
    using AssetKey = std::pair<std::type_index, std::string>;

    std::vector<Node> roots_;
    std::string source_;
    std::map<AssetKey, std::shared_ptr<void>> assets_;
};

}  // namespace Engine
