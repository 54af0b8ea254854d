#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonNumber.h"
#include "engine/EngineConfig.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateFields.h"

namespace Engine {

namespace {
// Template files being read on this thread: a template that instances itself is refused.
thread_local std::vector<std::filesystem::path> loading;
}  // namespace

class Template::Reader {
public:
    Reader(Template& result, const AssetStore* assets) : source_(result.source_), result_(result), assets_(assets) {}

    // `path` is built from keys and list positions on the way down, for example
    // "/objects/0/children/2/layer". It is empty when the document itself is the object, which is
    // shown as "/".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw std::invalid_argument(source_ + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    glm::vec3 Vector(const nlohmann::json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 3) {
            Fail(path, "expected [x, y, z], got " + value.dump());
        }
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) {
            const auto number = JsonNumberAs<float>(value[static_cast<std::size_t>(i)]);
            if (!number) {
                Fail(path, "expected [x, y, z], each " + JsonNumberWanted<float>() + ", got " + value.dump());
            }
            out[i] = *number;
        }
        return out;
    }

    Template::Node ReadNode(const nlohmann::json& object, const std::string& path) {
        if (!object.is_object()) {
            Fail(path, "expected an object, got " + object.dump());
        }
        Template::Node node;
        const auto instanced = object.find("template");
        if (instanced != object.end()) {
            // Must come before the loop: it replaces the entire node, so members read earlier
            // would be lost.
            node = Instance(*instanced, path + "/template");
        }
        // `nlohmann::json` walks the keys in name order, not file order. "components" therefore
        // comes before "fields", and overrides also reach components of that type which this
        // object adds to the instance.
        for (const auto& [key, value] : object.items()) {
            const std::string at = path + "/" + key;
            if (key == "template") {
                continue;
            } else if (key == "fields" && instanced != object.end()) {
                // Valid here just for an instance; on a plain object the key falls through to the
                // unknown member error, as fields there belong inside a component entry.
                Override(node, value, at);
            } else if (key == "name" || key == "tag") {
                if (!value.is_string()) Fail(at, "expected a text, got " + value.dump());
                (key == "name" ? node.name : node.tag) = value.get<std::string>();
            } else if (key == "layer" && value.is_string()) {
                node.layer = Layers::NameToLayer(value.get<std::string>());
                if (node.layer < 0) Fail(at, "no layer named " + value.dump());
            } else if (key == "layer") {
                // The range is tested as `long long` before narrowing to `int`, so 4294967297 is
                // compared as it is and not as 1. A number written 9.0 is no integer and is
                // refused too.
                if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() >= Config::kLayerCount) {
                    Fail(at, "expected a layer number 0.." + std::to_string(Config::kLayerCount - 1) + ", got " + value.dump());
                }
                node.layer = value.get<int>();
            } else if (key == "active") {
                if (!value.is_boolean()) Fail(at, "expected true or false, got " + value.dump());
                node.active = value.get<bool>();
            } else if (key == "position") {
                node.position = Vector(value, at);
            } else if (key == "rotation") {
                node.rotation = Vector(value, at);
            } else if (key == "scale") {
                node.scale = Vector(value, at);
            } else if (key == "components") {
                if (!value.is_array()) Fail(at, "expected a list of components");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    node.components.push_back(ReadComponent(value[i], at + "/" + std::to_string(i)));
                }
            } else if (key == "children") {
                if (!value.is_array()) Fail(at, "expected a list of objects");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // Recursion: a child may itself be an instance with its own overrides.
                    node.children.push_back(ReadNode(value[i], at + "/" + std::to_string(i)));
                }
            } else {
                Fail(at, "unknown member");  // a typo would otherwise be silently ignored
            }
        }
        return node;
    }

    Template::ComponentEntry ReadComponent(const nlohmann::json& object, const std::string& path) const {
        if (!object.is_object()) Fail(path, "expected an object, got " + object.dump());
        auto type = object.find("type");
        if (type == object.end() || !type->is_string() || type->get<std::string>().empty()) {
            Fail(path + "/type", "expected the component's type name");
        }
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [key, value] : object.items()) {
            if (key == "fields") {
                if (!value.is_object()) Fail(path + "/fields", "expected an object, got " + value.dump());
                fields = value;
            } else if (key != "type") {
                Fail(path + "/" + key, "unknown member");
            }
        }
        return {type->get<std::string>(), std::make_shared<const nlohmann::json>(std::move(fields))};
    }

private:
    /// The root of the template at `value` (an asset path), with the assets it refers to.
    Template::Node Instance(const nlohmann::json& value, const std::string& at) {
        if (!value.is_string() || value.get<std::string>().empty()) Fail(at, "expected the path of a template, got " + value.dump());
        const std::string name = value.get<std::string>();
        // A reference into the map, so the assignment below also stores the template: a pad that
        // instances one piece twelve times asks the store for it once.
        auto& inner = instanced_[name];
        if (!inner) {
            if (assets_ == nullptr) Fail(at, "templates inside templates load only through an asset store");
            try {
                inner = assets_->Load<Template>(name);
            } catch (const std::exception& error) {
                // Each nesting level puts its own file and place in front of the inner error, so
                // the message shows the whole chain of instances.
                Fail(at, "'" + name + "' is not a usable template: " + error.what());
            }
            if (!inner) Fail(at, "no template '" + name + "'");
            // The copied nodes still name the inner template's assets. Taking these over lets
            // `Checker` and `ReferencedAsset` find them in the outer template.
            result_.assets_.insert(inner->assets_.begin(), inner->assets_.end());
        }
        // Returned as a copy, so overrides change this one use and not the shared template.
        // `root()` throws if the inner document does not have exactly one top-level object.
        return inner->root();
    }

    /// "fields": { "TypeName": { "field": value } } replaces those fields of every component of
    /// that type in the instanced object.
    void Override(Template::Node& node, const nlohmann::json& value, const std::string& at) const {
        if (!value.is_object()) Fail(at, "expected { \"ComponentType\": { fields } }, got " + value.dump());
        for (const auto& [type, fields] : value.items()) {
            if (!fields.is_object()) Fail(at + "/" + type, "expected an object of fields, got " + fields.dump());
            bool found = false;
            for (Template::ComponentEntry& entry : node.components) {
                if (entry.type == type) {
                    nlohmann::json overridden = *entry.fields;
                    overridden.update(fields);
                    entry.fields = std::make_shared<const nlohmann::json>(std::move(overridden));
                    found = true;
                }
            }
            if (!found) Fail(at + "/" + type, "the instanced object has no component of that type");
        }
    }

    const std::string& source_;
    Template& result_;
    const AssetStore* assets_;
    std::map<std::string, std::shared_ptr<Template>> instanced_;
};

// Reads every component entry once as the template loads: types, field values and references.
class Template::Checker final : public ReferenceResolver {
public:
    Checker(Template& result, const AssetStore* assets) : result_(result), assets_(assets) {}

    void CheckTree(const Node& root) {
        // Object paths in fields start at this node. The pointer is not owned, so the tree must
        // stay in place while it is checked.
        root_ = &root;
        CheckNode(root, root.name);
    }

    std::shared_ptr<void> Asset(std::type_index kind, const std::string& path) override {
        // Finds assets brought by instanced templates as well as those an earlier field named. The
        // kind is part of the key, so a path loaded as one kind does not answer for another.
        if (auto cached = result_.assets_.find({kind, path}); cached != result_.assets_.end()) {
            return cached->second;
        }
        if (assets_ == nullptr) {
            throw std::invalid_argument("asset '" + path + "': references resolve only in a template loaded through an asset store");
        }
        std::shared_ptr<void> asset;
        try {
            asset = assets_->LoadAsset(kind, path);
        } catch (const std::exception& error) {
            // A file of another kind under that path, or one that does not read.
            throw std::invalid_argument("'" + path + "' is not a usable " + assets_->KindName(kind) + ": " + error.what());
        }
        if (!asset) {
            throw std::invalid_argument("no " + assets_->KindName(kind) + " asset '" + path + "'");
        }
        result_.assets_.emplace(AssetKey{kind, path}, asset);
        return asset;
    }

    // Checks the reference without using the callback, because no `GameObject` exists while a
    // template loads; an instantiation does the assigning with its own resolver.
    void Object(const std::string& path, const ComponentKind* component, std::function<void(GameObject&)>) override {
        const Node* target = FindNode(*root_, path);
        if (target == nullptr) {
            throw std::invalid_argument("no object '" + path + "' in the template (paths start below the root '" +
                                        root_->name + "'; \".\" is the root)");
        }
        if (component == nullptr) {
            return;
        }
        const ComponentRegistry& registry = ComponentRegistry::Shared();
        for (const ComponentEntry& entry : target->components) {
            // An entry holds just a type name, while `matches` tests a live component, so a new
            // one is made for the test. This also accepts a component derived from the wanted
            // type.
            if (component->matches(*registry.New(entry.type))) {
                return;
            }
        }
        throw std::invalid_argument("object '" + path + "' has no " + registry.NameOf(component->type) + " component");
    }

private:
    void CheckNode(const Node& node, const std::string& path) {
        const ComponentRegistry& registry = ComponentRegistry::Shared();
        for (const ComponentEntry& entry : node.components) {
            try {
                registry.Check(entry.type, *entry.fields, this);
            } catch (const std::exception& error) {
                throw std::invalid_argument(result_.source_ + ": object '" + path + "', component '" + entry.type +
                                            "': " + error.what());
            }
        }
        for (const Node& child : node.children) {
            CheckNode(child, path + "/" + child.name);
        }
    }

    Template& result_;
    const AssetStore* assets_;
    const Node* root_ = nullptr;
};

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source, const AssetStore* assets) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // also out_of_range: a number too large
        throw std::invalid_argument(source + ": " + error.what());
    }
    auto result = std::make_shared<Template>();
    // Moved only now, as the syntax error above still needs `source`. Later messages take it from
    // the template.
    result->source_ = std::move(source);
    Reader reader(*result, assets);
    // An "objects" member is what makes the document a scene. An empty list is accepted and gives
    // a template without roots, for which `root()` throws.
    if (document.is_object() && document.contains("objects")) {
        const nlohmann::json& objects = document["objects"];
        if (!objects.is_array()) {
            reader.Fail("/objects", "expected a list of objects");
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") reader.Fail("/" + key, "unknown member");
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            result->roots_.push_back(reader.ReadNode(objects[i], "/objects/" + std::to_string(i)));
        }
    } else {
        result->roots_.push_back(reader.ReadNode(document, ""));
    }
    // Starts once all nodes are read: a field may name an object further down the file, and adding
    // to `roots_` could move the nodes that `Checker` points at.
    Checker checker(*result, assets);
    for (const Node& root : result->roots_) {
        // Each tree is checked on its own, so an object path cannot reach into another top-level
        // tree.
        checker.CheckTree(root);
    }
    return result;
}

std::shared_ptr<Template> Template::LoadFile(const std::filesystem::path& file, const AssetStore* assets) {
    // If A instances B and B instances A, the list holds A and B when A is asked for again, and
    // the load is refused instead of recursing without end. The same template used twice side by
    // side is fine, since the first load has left the list by then.
    if (std::find(loading.begin(), loading.end(), file) != loading.end()) {
        throw std::invalid_argument(file.string() + ": the template instances itself");
    }
    loading.push_back(file);
    // Removes the entry on return and on exceptions alike; otherwise one failed load would make
    // later loads of that file look like a cycle. Nested loads have removed theirs by then, so the
    // last entry is this file.
    struct Done {
        ~Done() { loading.pop_back(); }
    } done;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::invalid_argument(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), assets);
}

void Template::RegisterLoader(AssetStore& store) {
    // The store keeps the loader, so it outlives every use of the pointer.
    store.RegisterLoader<Template>("Template", {".json"},
                                   [&store](const std::filesystem::path& file) { return LoadFile(file, &store); });
}

std::shared_ptr<void> Template::ReferencedAsset(std::type_index kind, const std::string& path) const {
    auto found = assets_.find({kind, path});
    return found == assets_.end() ? nullptr : found->second;
}

const Template::Node* Template::FindNode(const Node& root, std::string_view path) {
    const Node* node = &root;
    // A dot means the root only as the whole path; within a longer path it is compared with child
    // names like other text.
    if (path == ".") {
        return node;
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "Trail/Spark" the first round takes "Trail" and leaves "Spark"; the second finds no
        // slash, takes all of "Spark" and leaves an empty path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const Node& child : node->children) {
            // Among siblings of the same name the first wins, and the search does not return to
            // try the others if the rest of the path fails below it.
            if (child.name == name) {
                next = &child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    // An empty path skips the loop and leaves `node` at the root. That counts as not found, so a
    // reference to the root has to be written as a dot.
    return node == &root ? nullptr : node;
}

const Template::Node& Template::root() const {
    if (roots_.size() != 1) {
        throw std::logic_error(source_ + ": an object template has one top-level object, this has " +
                               std::to_string(roots_.size()));
    }
    return roots_.front();
}

}  // namespace Engine
