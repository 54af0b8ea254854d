/*
 * Writes template and material JSON into a test asset folder, loads it through an AssetStore and
 * checks how a child that names another template is expanded. The fixture constructor writes the
 * shared piece and its two materials and registers the loaders, so a test adds just the file it is
 * about. One test instantiates a pad and compares its pieces with their overrides. The other feeds
 * in broken children and compares the text of the refusals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// Gives no rotation, so a piece is turned by the child that instances it. The name and tag here
// are what a piece without overrides must report.
const char* kPiece = R"({
  "name": "Piece30", "tag": "Safe",
  "components": [ { "type": "MeshRenderer", "fields": {
      "mesh": { "shape": "RingSegment", "innerRadius": 0.8, "outerRadius": 2.4, "startAngle": 0, "spanAngle": 30 },
      "material": "Materials/Safe" } } ]
})";

// Puts a comma before each child but the first, since JSON allows no trailing comma. Child i is
// turned by 30 * i degrees about y, up to 330 for i = 11.
std::string Pad() {
    std::string children;
    for (int i = 0; i < 12; ++i) {
        children += i == 0 ? "" : ",\n";
        // The literal 90 is 30 * 3, so the angle check in the test holds for this child too.
        if (i == 3) {
            children += R"({ "template": "Prefabs/Piece30", "name": "Spike", "tag": "Deadly", "rotation": [0, 90, 0],
                             "fields": { "MeshRenderer": { "material": "Materials/Deadly" } } })";
        } else {
            children += R"({ "template": "Prefabs/Piece30", "rotation": [0, )" + std::to_string(30 * i) + ", 0] }";
        }
    }
    return R"({ "name": "Pad", "children": [ )" + children + " ] }";
}

class TemplateInstances : public Testing::EngineFixture {
protected:
    TemplateInstances() {
        assets_.Write("Materials/Safe.json", R"({"color": [0, 1, 0]})");
        assets_.Write("Materials/Deadly.json", R"({"color": [1, 0, 0]})");
        assets_.Write("Prefabs/Piece30.json", kPiece);
        Engine::Template::RegisterLoader(store_);
        Engine::RegisterRenderAssets(store_);
    }

    // Overwrites the same file on each call, so a refused load must leave nothing cached under
    // this path. Exceptions of other types pass through and fail the test.
    std::string LoadError(const std::string& text) {
        assets_.Write("Prefabs/Bad.json", text);
        try {
            store_.Load<Engine::Template>("Prefabs/Bad");
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "no error";
    }

    // Must stay declared before store_: members are initialised in declaration order and store_
    // takes its root from assets_.path().
    Testing::AssetFolder assets_;
    Engine::AssetStore store_{assets_.path()};
};

TEST_F(TemplateInstances, APadOfTwelveInstancedPiecesBuildsEachPieceWithItsOverrides) {
    assets_.Write("Prefabs/Pad.json", Pad());
    auto pad = store_.Load<Engine::Template>("Prefabs/Pad");
    Engine::GameObject& object = scene().Instantiate(*pad);

    ASSERT_EQ(object.transform().childCount(), 12);
    // Child 0 has no overrides, so its material serves as the reference for the pointer comparison
    // below.
    auto safe = object.transform().GetChild(0).gameObject().GetComponent<Engine::MeshRenderer>()->material();
    for (int i = 0; i < 12; ++i) {
        Engine::GameObject& piece = object.transform().GetChild(i).gameObject();
        EXPECT_NEAR(piece.transform().localEulerAngles().y, 30.0f * i, 1e-3f) << i;
        auto* renderer = piece.GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << i;
        ASSERT_NE(renderer->mesh(), nullptr) << i;
        if (i == 3) {
            EXPECT_EQ(piece.name(), "Spike");
            EXPECT_EQ(piece.tag(), "Deadly");
            // Pieces 4 to 11 are compared with the shared material after this one, so an override
            // that leaked into the template would show there.
            EXPECT_EQ(renderer->material()->color(), Engine::Color(1, 0, 0));
        } else {
            EXPECT_EQ(piece.name(), "Piece30");
            EXPECT_EQ(piece.tag(), "Safe");
            EXPECT_EQ(renderer->material(), safe);  // one material for every piece
        }
    }
    EXPECT_EQ(safe->color(), Engine::Color(0, 1, 0));
}

TEST_F(TemplateInstances, BrokenInstancesAreRefusedNamingTheFileAndTheMember) {
    struct Case {
        const char* child;
        const char* message;
    };
    // Errors in the structure are located by a JSON pointer, a bad field value by object path and
    // component. In the last case the file names itself as a child's template, an expansion that
    // would have no end.
    const Case cases[] = {
        {R"({"template": "Prefabs/None"})", "/children/0/template: no template 'Prefabs/None'"},
        {R"({"template": "Materials/Safe"})", "/children/0/template: 'Materials/Safe' is not a usable template"},
        {R"({"template": "Prefabs/Piece30", "fields": {"BoxCollider": {"size": [1, 1, 1]}}})",
         "/children/0/fields/BoxCollider: the instanced object has no component of that type"},
        {R"({"name": "Plain", "fields": {}})", "/children/0/fields: unknown member"},
        {R"({"template": "Prefabs/Piece30", "fields": {"MeshRenderer": {"material": 3}}})",
         "object 'Pad/Piece30', component 'MeshRenderer': field 'material': expected the path of an asset, got 3"},
        {R"({"template": "Prefabs/Bad"})", "the template instances itself"},
    };
    for (const Case& c : cases) {
        // The child is alone in its array, which is why the expected pointers start with
        // /children/0 and the object path with Pad/.
        const std::string error = LoadError(std::string(R"({"name": "Pad", "children": [)") + c.child + "]}");
        EXPECT_NE(error.find("Prefabs/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.child << "\n  gave: " << error;
    }
}

}  // namespace
