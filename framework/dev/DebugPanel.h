// A scene component that lists named live values ("speed: 3.2"), each drawn red for half a
// second after it changed and grey otherwise. Start with `DebugPanel::scene()->AddValue(...)`
// from any code of the scene; the panel draws itself in the debug GUI while enabled.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/debuggui/DebugGuiTypes.h"

namespace Quor::Dev {

class DebugPanel : public Engine::Behaviour {
public:
    /// The values the panel shows; equal values compare equal, whatever integer type they came
    /// from. A float stays a float, so it shows as its own shortest text.
    using Value = std::variant<bool, std::int64_t, float, double, std::string, glm::vec2, glm::vec3>;

    struct Node {
        Value value;
        float dirtyTimestamp = 0.0f;  ///< seconds since the scene loaded, when the value changed
    };

    /// How long a changed value stays highlighted, in seconds.
    static constexpr float kDirtySeconds = 0.5f;

    /// The panel of the current scene, or null.
    static DebugPanel* scene() { return scene_; }

    glm::vec2 referenceResolution{720.0f, 1280.0f};
    int fontSize = 20;

    /// Stores `value` under `name`; an equal value keeps the old timestamp.
    void AddValue(const std::string& name, Value value);
    template <class T>
    void AddValue(const std::string& name, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            AddValue(name, Value(value));
        } else if constexpr (std::is_integral_v<T>) {
            AddValue(name, Value(static_cast<std::int64_t>(value)));
        } else if constexpr (std::is_same_v<T, float>) {
            AddValue(name, Value(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            AddValue(name, Value(static_cast<double>(value)));
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            AddValue(name, Value(std::string(value)));
        } else {
            AddValue(name, Value(value));
        }
    }

    /// The node of `name`; std::out_of_range when it was never added.
    const Node& node(const std::string& name) const;
    /// "{0}: {1}" of every node, in the order the names were first added.
    std::vector<std::string> Lines() const;
    /// Whether `name` is highlighted now.
    bool IsDirty(const std::string& name) const;
    /// Text form of a value: numbers as the shortest text that reads back the same.
    static std::string ToText(const Value& value);

    const Engine::GuiStyle& dirtyStyle() const { return dirtyStyle_; }
    const Engine::GuiStyle& normalStyle() const { return normalStyle_; }

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void SetUp(const glm::vec2& screenSize);
    float Now() const;

    static inline DebugPanel* scene_ = nullptr;
    std::unordered_map<std::string, Node> nodes_;
    std::vector<std::string> order_;
    Engine::GuiStyle dirtyStyle_;
    Engine::GuiStyle normalStyle_;
    glm::vec3 scale_{1.0f};
    glm::vec2 setUpFor_{0.0f};
};

}  // namespace Quor::Dev
