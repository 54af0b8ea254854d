/*
 * Keeps named values in a map, with a list beside it that remembers the order of first use, and
 * draws them as labels in each GUI pass. AddValue stamps the scene time only when a value is new
 * or different, and IsDirty measures the age of that stamp to pick the style. A name enters both
 * containers together and is never removed, which lets drawing look names up without a missing
 * entry.
 */
#include "framework/dev/DebugPanel.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/debuggui/DebugGui.h"

namespace Quor::Dev {

void DebugPanel::Awake() { scene_ = this; }

void DebugPanel::OnDestroy() {
    // Another panel may have taken over the pointer by now, so only the panel it still names
    // clears it.
    if (scene_ == this) {
        scene_ = nullptr;
    }
}

void DebugPanel::Start() {
    if (Engine::DebugGui::HasCurrent()) {
        SetUp(Engine::DebugGui::Current().screenSize());
    }
}

void DebugPanel::SetUp(const glm::vec2& screenSize) {
    dirtyStyle_ = {{1.0f, 0.0f, 0.0f, 1.0f}, fontSize};
    normalStyle_ = {{0.5f, 0.5f, 0.5f, 1.0f}, fontSize};
    // A 1080x1920 screen against the default 720x1280 reference gives 1.5 on both axes.
    scale_ = {screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y, 1.0f};
    setUpFor_ = screenSize;
}

float DebugPanel::Now() const { return time().timeSinceLevelLoad(); }

void DebugPanel::AddValue(const std::string& name, Value value) {
    auto found = nodes_.find(name);
    if (found == nodes_.end()) {
        // A new name is stamped as well, so it starts out highlighted.
        nodes_.emplace(name, Node{std::move(value), Now()});
        order_.push_back(name);
        return;
    }
    // Variants are equal only when they hold the same type, so going from integer 1 to float 1
    // counts as a change. A NaN never equals itself and is stamped again on each call.
    if (found->second.value == value) {
        return;
    }
    found->second.value = std::move(value);
    found->second.dirtyTimestamp = Now();
}

const DebugPanel::Node& DebugPanel::node(const std::string& name) const {
    auto found = nodes_.find(name);
    if (found == nodes_.end()) {
        throw std::out_of_range(fmt::format("no debug value \"{0}\"", name));
    }
    return found->second;
}

// A value changed at 10.0 is highlighted at 10.4 and no longer at 10.5.
bool DebugPanel::IsDirty(const std::string& name) const { return Now() - node(name).dirtyTimestamp < kDirtySeconds; }

std::string DebugPanel::ToText(const Value& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::int64_t v) const { return fmt::format("{0}", v); }
        std::string operator()(float v) const { return fmt::format("{0}", v); }
        std::string operator()(double v) const { return fmt::format("{0}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const glm::vec2& v) const { return fmt::format("({0:.2f}, {1:.2f})", v.x, v.y); }
        std::string operator()(const glm::vec3& v) const {
            return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z);
        }
    };
    return std::visit(Visitor{}, value);
}

std::vector<std::string> DebugPanel::Lines() const {
    std::vector<std::string> lines;
    for (const std::string& name : order_) {
        lines.push_back(fmt::format("{0}: {1}", name, ToText(nodes_.at(name).value)));
    }
    return lines;
}

void DebugPanel::OnGUI() {
    if (!Engine::DebugGui::HasCurrent() || !Engine::DebugGui::Current().inFrame()) {
        return;
    }
    Engine::DebugGui& gui = Engine::DebugGui::Current();
    // Also covers a Start that ran without a debug GUI: setUpFor_ is then still zero, so the first
    // pass sets up the styles and scale.
    if (gui.screenSize() != setUpFor_) {
        SetUp(gui.screenSize());  // the window changed size since the first frame
    }
    const glm::vec2 previousScale = gui.scale();
    gui.scale_set({scale_.x, scale_.y});
    gui.BeginColumn();
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines() walks order_ from front to back, so index i means the same name in both.
        gui.Label(lines[i], IsDirty(order_[i]) ? dirtyStyle_ : normalStyle_);
    }
    gui.EndColumn();
    gui.scale_set(previousScale);
}

}  // namespace Quor::Dev
