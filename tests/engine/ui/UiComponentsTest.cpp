/*
 * Builds UI components from JSON templates through the component registry and checks what ends up
 * in their fields. The first test puts several components on one object, adds a click entry by
 * code, instantiates the object and inspects only the copy, so it covers both reading the template
 * and copying. The second feeds a value of the wrong type and pins the text of the error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {

class UiComponentsTest : public Testing::EngineFixture {
protected:
    // Both tests go through the registry's static accessor; the fixture creates no registry of its
    // own.
    Engine::ComponentRegistry& registry() { return Engine::ComponentRegistry::Shared(); }
};

TEST_F(UiComponentsTest, TemplatesSetTextColoursAndKeysAndCopiesKeepThem) {
    auto& object = scene().CreateGameObject("ScoreText");
    registry().Create(object, "View", nlohmann::json::parse(R"({"size": [300, 80], "anchor": [0.5, 1]})"));
    registry().Create(object, "UIText", nlohmann::json::parse(
        R"({"text": "CRASH", "fontSize": 60, "color": [1, 0, 0, 1], "outlineColor": [0, 0, 0], "outlineWidth": 2})"));
    // The keys are listed backwards, 0.3 before 0, so that finding time 0 at the front of the copy
    // proves they were sorted.
    registry().Create(object, "ViewAnimation", nlohmann::json::parse(
        R"({"id": "Pop", "keys": [{"time": 0.3, "scale": [1, 1]}, {"time": 0, "scale": [2, 2]}]})"));
    // Create returns the component by a general type, and the cast relies on the name "UIButton"
    // having produced that class.
    auto& button = registry().Create(object, "UIButton", nlohmann::json::object());
    static_cast<Engine::UIButton&>(button).trigger().AddEntry(Engine::EventTriggerType::PointerClick, [] {});

    Engine::GameObject& copy = scene().Instantiate(object);
    const auto* text = copy.GetComponent<Engine::UIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "CRASH");
    EXPECT_EQ(text->fontSize, 60);
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(copy.GetComponent<Engine::View>()->size, glm::vec2(300, 80));
    const auto* animation = copy.GetComponent<Engine::ViewAnimation>();
    ASSERT_EQ(animation->keys().size(), 2u);
    EXPECT_EQ(animation->keys().front().time, 0.0f);  // ordered by time
    // Button and trigger are copied together, and the copy must end up with a single trigger that
    // still holds the entry added above.
    EXPECT_EQ(copy.GetComponents<Engine::EventTrigger>().size(), 1u);
    EXPECT_EQ(copy.GetComponent<Engine::EventTrigger>()->triggers().size(), 1u);
}

TEST_F(UiComponentsTest, ABadFieldNamesItselfAndTheValue) {
    auto& object = scene().CreateGameObject("Bad");
    try {
        registry().Create(object, "UIText", nlohmann::json::parse(R"({"fontSize": "big"})"));
        // FAIL returns from the test rather than throwing, so the handler below does not catch it.
        FAIL() << "accepted a text font size";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "fontSize: expected a whole number, got \"big\"");
    }
}

}  // namespace
