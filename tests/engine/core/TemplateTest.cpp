#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateFields.h"
#include "engine/di/Container.h"
#include "tests/support/EngineFixture.h"

namespace {

// Inject counts its calls and Awake stores the count so far, so the order of the two can be read
// afterwards.
struct Spinner : Engine::Behaviour, Engine::IInjectable {
    float speed = 1.0f;
    glm::vec3 axis{0, 1, 0};
    std::string label;
    int injected = 0;
    // Stays -1 if Awake never ran; 0 means Awake came before injection, 1 that it came after
    // exactly one.
    int injectedAtAwake = -1;
    void Inject(Engine::Container&) override { ++injected; }
    void Awake() override { injectedAtAwake = injected; }
};

// A field absent from the JSON leaves the member as it was, so the initialisers in Spinner are the
// defaults.
void RegisterSpinner() {
    Engine::ComponentRegistry::Shared().Register<Spinner>("Spinner", [](Spinner& s, const Engine::ComponentFields& f) {
        Engine::ReadField(f, "speed", s.speed);
        Engine::ReadField(f, "axis", s.axis);
        Engine::ReadField(f, "label", s.label);
    });
}

// The child is inactive and gives its Spinner no fields, to check that both survive the build. The
// root has a position, a rotation and a scale, which all enter into the child's world position.
const char* kBall = R"({
  "name": "Ball", "tag": "Ball", "layer": 9,
  "position": [0, 2, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [ { "type": "Spinner", "fields": { "speed": 2.5, "axis": [1, 0, 0], "label": "b" } } ],
  "children": [ { "name": "Trail", "active": false, "position": [0, 0, 1],
                  "components": [ { "type": "Spinner" } ] } ]
})";

class Templates : public Testing::EngineFixture {
protected:
    void SetUp() override { RegisterSpinner(); }
    // Parsing and instantiating share one try block, so the message may come from either step. The
    // second argument of Parse is the name that messages begin with; the text itself comes from
    // the string.
    std::string Error(const std::string& text) {
        try {
            scene().Instantiate(*Engine::Template::Parse(text, "Prefabs/Test.json"));
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(Templates, AnObjectTemplateBuildsItsTreeWithComponentFields) {
    auto ball = Engine::Template::Parse(kBall, "Prefabs/Game/Ball.json");
    Engine::GameObject& object = scene().Instantiate(*ball);

    EXPECT_EQ(object.name(), "Ball");
    EXPECT_EQ(object.tag(), "Ball");
    EXPECT_EQ(object.layer(), 9);
    EXPECT_EQ(object.transform().position(), glm::vec3(0, 2, 0));
    Spinner* spinner = object.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->axis, glm::vec3(1, 0, 0));
    EXPECT_EQ(spinner->label, "b");
    Engine::Transform* trail = object.transform().Find("Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(trail->gameObject().GetComponent<Spinner>()->speed, 1.0f);  // defaults stay
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
    // moved by the root's (0, 2, 0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(trail->position(), glm::vec3(2, 2, 0), 1e-4f)));

    // A placement given here replaces the root's own position (0, 2, 0) and isn't added to it. The
    // quaternion takes w first, so this is no rotation.
    Engine::GameObject& second = scene().Instantiate(*ball, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(second.transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(Templates, TheContainerInjectsATemplateCopyBeforeItsCreationCallback) {
    Engine::Container container;
    Spinner* spinner = container.InstantiatePrefabForComponent<Spinner>(*Engine::Template::Parse(kBall, "Ball"));
    ASSERT_NE(spinner, nullptr);
    // The value was stored inside Awake, so a later injection could not make this pass.
    EXPECT_EQ(spinner->injectedAtAwake, 1);
}

TEST_F(Templates, BadTemplatesNameTheFileAndThePlaceAndLeaveNothing) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"{\"name\": \"A\",\n \"layer\": }", "Prefabs/Test.json: [json.exception.parse_error.101] parse error at line 2"},
        {R"({"name": "A", "layer": 2e2448})", "Prefabs/Test.json: [json.exception.out_of_range.406]"},
        {R"({"name": "A", "positon": [0, 0, 0]})", "Prefabs/Test.json: /positon: unknown member"},
        {R"({"children": [{"scale": [1, 2]}]})", "Prefabs/Test.json: /children/0/scale: expected [x, y, z], got [1,2]"},
        {R"({"layer": 40})", "Prefabs/Test.json: /layer: expected a layer number 0..31, got 40"},
        {R"({"components": [{"fields": {}}]})", "Prefabs/Test.json: /components/0/type: expected the component's type name"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "Prefabs/Test.json: object 'A/B', component 'Nope': unknown component type 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]})",
         "Prefabs/Test.json: object 'A', component 'Spinner': field 'speed': expected a number, got \"fast\""},
        {R"({"name": "Pad", "components": [{"type": "RigidBody", "fields": {"isKinematik": true}}]})",
         "Prefabs/Test.json: object 'Pad', component 'RigidBody': unknown field 'isKinematik' (RigidBody has: "
         "angularDrag, drag, isKinematic, mass, useGravity)"},
        {R"({"name": "Ball", "components": [{"type": "RigidBody", "fields": {"interpolation": "Interpolate"}}]})",
         "Prefabs/Test.json: object 'Ball', component 'RigidBody': unknown field 'interpolation'"},
        {R"({"name": "A", "components": [{"type": "EventTrigger", "fields": {"onClick": 1}}]})",
         "Prefabs/Test.json: object 'A', component 'EventTrigger': unknown field 'onClick' (EventTrigger has no fields)"},
        {R"({"name": "A", "components": [{"type": "Spinner", "fields": {"speed": 1e39}}]})",
         "Prefabs/Test.json: object 'A', component 'Spinner': field 'speed': expected a number from -3.40282e+38 to "
         "3.40282e+38, got 1e+39"},
        {R"({"name": "A", "scale": [1, 1e39, 1]})", "Prefabs/Test.json: /scale: expected [x, y, z], each a number from"},
        {R"({"name": "A", "components": [{"type": "ParticleSystem", "fields": {"seed": 10000000000}}]})",
         "Prefabs/Test.json: object 'A', component 'ParticleSystem': seed: expected a whole number from -2147483648 to "
         "2147483647, got 10000000000"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "Sphere", "radius": 1e39}}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': field 'mesh/radius': expected a number from"},
        // Misspellings inside nested objects and lists are refused as the top level's are, by path.
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"material": {"colour": [1, 0, 0]}}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': unknown field 'material/colour' "
         "(MeshRenderer has: material, mesh)"},
        {R"({"name": "Ball", "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "Sphere", "radiuss": 0.45}}}]})",
         "Prefabs/Test.json: object 'Ball', component 'MeshRenderer': unknown field 'mesh/radiuss' "
         "(MeshRenderer has: material, mesh)"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "Box", "sise": [1, 2, 1]}}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': unknown field 'mesh/sise'"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "Box", "radius": 1}}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': unknown field 'mesh/radius'"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "Sphere", "radius": "big"}}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': field 'mesh/radius': expected a number, got \"big\""},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": 5}}]})",
         "Prefabs/Test.json: object 'A', component 'MeshRenderer': field 'mesh': expected an object {...}, got 5"},
        {R"({"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"bursts": [{"time": 0, "count": 9}, {"time": 0, "cont": 60}]}}]})",
         "Prefabs/Test.json: object 'Burst', component 'ParticleSystem': unknown field 'bursts/1/cont'"},
        {R"({"name": "A", "components": [{"type": "ViewAnimation", "fields": {"keys": [{"time": 0}, {"tiem": 0.5}]}}]})",
         "Prefabs/Test.json: object 'A', component 'ViewAnimation': unknown field 'keys/1/tiem'"},
        {R"({"name": "A", "components": [{"type": "ConvexCollider", "fields": {"ringSegment": {"innerRadious": 1}}}]})",
         "Prefabs/Test.json: object 'A', component 'ConvexCollider': unknown field 'ringSegment/innerRadious'"},
    };
    for (const Case& c : cases) {
        const std::string message = Error(c.text);
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        EXPECT_EQ(scene().objectCount(), 0u) << c.text;
    }
}

TEST_F(Templates, ScenesAreTemplatesWithSeveralTrees) {
    // With "objects" at the top there is no single root to return, so root() throws.
    auto game = Engine::Template::Parse(R"({"objects": [{"name": "Players"}, {"name": "HelixPoll"}]})", "Scenes/Game");
    EXPECT_THROW(game->root(), std::logic_error);
    runtime().scenes().AddScene("Game", game);
    // Index 0 is the scene added on the line above. The objects are looked up after a Step, so the
    // test doesn't ask for them to exist as soon as LoadScene returns.
    runtime().scenes().LoadScene(0);
    Step();
    EXPECT_NE(scene().Find("Players"), nullptr);
    EXPECT_NE(scene().Find("HelixPoll"), nullptr);
}

TEST_F(Templates, TheAssetStoreLoadsTemplatesByPath) {
    // An ofstream creates a file but no folders, so these must exist first.
    std::filesystem::create_directories(dataDir() / "Prefabs" / "Game");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the store reads it.
    std::ofstream(dataDir() / "Prefabs" / "Game" / "Ball.json") << kBall;
    Engine::AssetStore store(dataDir());
    Engine::Template::RegisterLoader(store);
    auto ball = store.Load<Engine::Template>("Prefabs/Game/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->root().name, "Ball");
    EXPECT_NE(ball->source().find("Ball.json"), std::string::npos);
    // An absent file gives null and no exception, so a caller has to check the result.
    EXPECT_EQ(store.Load<Engine::Template>("Prefabs/Game/Missing"), nullptr);
}

}  // namespace
