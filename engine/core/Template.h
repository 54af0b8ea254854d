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
// Component types are looked up in the `ComponentRegistry` when the template is instantiated.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetStore;

class Template {
public:
    struct ComponentEntry {
        std::string type;
        nlohmann::json fields = nlohmann::json::object();
    };
    struct Node {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};  ///< Euler degrees
        glm::vec3 scale{1.0f};
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
    };

    /// Parses a template or scene document. std::invalid_argument naming `source` and the
    /// place (line and column for bad JSON, the member path for a bad value).
    static std::shared_ptr<Template> Parse(std::string_view text, std::string source);
    /// Reads and parses a file; std::invalid_argument naming it when it cannot be read.
    static std::shared_ptr<Template> LoadFile(const std::filesystem::path& file);
    /// Registers the asset kind "Template" (files ending in ".json") with `store`.
    static void RegisterLoader(AssetStore& store);

    /// The top-level objects: one for an object template, any number for a scene.
    const std::vector<Node>& roots() const { return roots_; }
    /// The one root of an object template; std::logic_error naming the source otherwise.
    const Node& root() const;
    /// Where the template came from (a file name), for messages.
    const std::string& source() const { return source_; }

private:
    std::vector<Node> roots_;
    std::string source_;
};

}  // namespace Engine
