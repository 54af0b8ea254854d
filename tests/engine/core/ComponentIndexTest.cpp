// A scene's index of one component type gives what a search of the scene gives, in the same
// order, through every way components come and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Marker : Engine::Behaviour {};
struct SpecialMarker final : Marker {};
struct Other : Engine::Behaviour {};

class ComponentIndexTest : public Testing::EngineFixture {
protected:
    std::vector<Marker*> Indexed(bool includeInactive = false) {
        std::vector<Marker*> out;
        scene().Index<Marker>().ForEach([&](Marker& marker) { out.push_back(&marker); }, includeInactive);
        return out;
    }
    void ExpectSameAsSearch(const std::string& after) {
        EXPECT_EQ(Indexed(), scene().FindObjectsOfType<Marker>()) << after;
        EXPECT_EQ(Indexed(true), scene().FindObjectsOfType<Marker>(true)) << after;
    }
};

TEST_F(ComponentIndexTest, AgreesWithASearchOfTheSceneAsComponentsComeAndGo) {
    Engine::GameObject& first = scene().CreateGameObject("first");
    first.AddComponent<Marker>();
    Engine::GameObject& second = scene().CreateGameObject("second");
    second.AddComponent<Other>();
    second.AddComponent<SpecialMarker>();
    ExpectSameAsSearch("made after two objects");  // the index starts from what is there

    Engine::GameObject* third = &scene().CreateGameObject("third", &first.transform());
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a marker on the newest object", [&] { third->AddComponent<Marker>(); }},
        {"a second marker on the oldest object", [&] { first.AddComponent<SpecialMarker>(); }},
        {"a parent deactivated", [&] { first.SetActive(false); }},
        {"the parent active again", [&] { first.SetActive(true); }},
        {"destruction asked, not done", [&] { scene().Destroy(second); }},
        {"the frame ends", [&] { Step(); }},
        {"a component removed at once", [&] { scene().DestroyImmediate(*first.GetComponent<SpecialMarker>()); }},
        {"a child destroyed at once", [&] { scene().DestroyImmediate(*third); }},
        {"an object made after the index", [&] { scene().CreateGameObject("fourth").AddComponent<SpecialMarker>(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        ExpectSameAsSearch(name);
    }
    EXPECT_EQ(Indexed().size(), 2u);  // the first object's marker and the fourth's
}

}  // namespace
