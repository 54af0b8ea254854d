#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// A behaviour the way the game writes one: effect templates, a sound, an indicator child and a
// trail component of its own tree.
struct Launcher : Engine::Behaviour {
    // The AssetRef fields are read from asset paths, the WeakRef fields from object paths within
    // the same template.
    Engine::AssetRef<Engine::Template> pfSpark;
    Engine::AssetRef<Engine::AudioClip> hit;
    Engine::WeakRef<Engine::GameObject> indicator;
    // Written in JSON as the path of an object; the component is then looked up on that object by
    // the type of this field.
    Engine::WeakRef<Engine::TrailRenderer> trail;
};

// Object paths start below the root, so the tip is "Arrow/Tip" without "Launcher". Both paths lead
// to children that the text lists after the component.
const char* kLauncher = R"({
  "name": "Launcher",
  "components": [
    { "type": "MeshRenderer", "fields": { "material": "Materials/Safe" } },
    { "type": "Launcher", "fields": { "pfSpark": "Prefabs/Spark", "hit": "Audios/hit",
                                      "indicator": "Arrow/Tip", "trail": "Trail" } } ],
  "children": [ { "name": "Trail", "components": [ { "type": "TrailRenderer", "fields": { "material": "Materials/Safe" } } ] },
                { "name": "Arrow", "children": [ { "name": "Tip" } ] } ]
})";

class TemplateReferences : public Testing::EngineFixture {
protected:
    TemplateReferences() {
        // The registry is shared by the process, so this registration is repeated for each test of
        // the fixture. It has to come before a template that uses the type is loaded. The type of
        // the member picks the ReadField overload.
        Engine::ComponentRegistry::Shared().Register<Launcher>("Launcher", [](Launcher& l, const Engine::ComponentFields& f) {
            Engine::ReadField(f, "pfSpark", l.pfSpark);
            Engine::ReadField(f, "hit", l.hit);
            Engine::ReadField(f, "indicator", l.indicator);
            Engine::ReadField(f, "trail", l.trail);
        });
        // A one-sample mono WAV file.
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0,  0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                     16,  0,   0,   0,   1,  0,  1,    0,    0x44, 0xAC, 0, 0,   0x88, 0x58, 1, 0,
                                     2,   0,   16,  0,   'd', 'a', 't', 'a', 2,   0,   0,  0,   0,   0};
        // The length is passed explicitly because the data contains zero bytes, which would end a
        // C string early.
        assets_.Write("Audios/hit.wav", std::string_view(reinterpret_cast<const char*>(wav), sizeof wav));
        assets_.Write("Materials/Safe.json", R"({"color": [0, 1, 0]})");
        assets_.Write("Prefabs/Spark.json", R"({"name": "Spark", "components": [{"type": "TrailRenderer"}]})");
        assets_.Write("Prefabs/Launcher.json", kLauncher);
        // Loading the launcher also loads what its fields name, so the template, render and audio
        // loaders all have to be in place first.
        Engine::Template::RegisterLoader(store_);
        Engine::RegisterRenderAssets(store_);
        Engine::RegisterAudioAssets(store_);
    }

    // The error of loading `text` as Prefabs/Bad, with "Prefabs/Bad.json: " cut off.
    std::string LoadError(const std::string& text) {
        assets_.Write("Prefabs/Bad.json", text);
        try {
            store_.Load<Engine::Template>("Prefabs/Bad");
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            // Built from the store's root, so a message has to name the file by its full path to
            // match.
            const std::string file = (store_.root() / "Prefabs/Bad.json").string() + ": ";
            // rfind with position 0 tests for a prefix. A message without it gets a marker in
            // front, so the prefix comparisons in the test fail and show the whole text.
            return message.rfind(file, 0) == 0 ? message.substr(file.size()) : "unnamed file: " + message;
        }
        return "no error";
    }

    // Declared before store_, which reads its path during construction. Destruction runs in
    // reverse, so the folder outlives the store.
    Testing::AssetFolder assets_;
    Engine::AssetStore store_{assets_.path()};
};

TEST_F(TemplateReferences, AssetAndObjectReferencesResolveAtLoadAndPointIntoEachInstance) {
    auto launcher = store_.Load<Engine::Template>("Prefabs/Launcher");
    ASSERT_NE(launcher, nullptr);
    // Two instances are needed to tell a reference into the own tree from one that leads into the
    // other copy.
    Engine::GameObject& first = scene().Instantiate(*launcher);
    Engine::GameObject& second = scene().Instantiate(*launcher);

    auto* a = first.GetComponent<Launcher>();
    auto* b = second.GetComponent<Launcher>();
    ASSERT_TRUE(a->pfSpark);
    // The reference leads to the template itself, ready to be instantiated, not to an object in
    // the scene.
    EXPECT_EQ(a->pfSpark->root().name, "Spark");
    EXPECT_EQ(a->pfSpark.path(), "Prefabs/Spark");
    ASSERT_TRUE(a->hit);
    // Compares addresses, because an object with the same name also exists in the second instance.
    EXPECT_EQ(a->indicator.get(), &first.transform().Find("Arrow")->Find("Tip")->gameObject());
    EXPECT_EQ(a->trail.get(), first.transform().Find("Trail")->gameObject().GetComponent<Engine::TrailRenderer>());
    EXPECT_EQ(b->trail.get(), second.transform().Find("Trail")->gameObject().GetComponent<Engine::TrailRenderer>());
    EXPECT_NE(a->trail.get(), b->trail.get());
    // The material was loaded once with the template; every renderer of every instance shares it.
    auto material = first.GetComponent<Engine::MeshRenderer>()->material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), Engine::Color(0, 1, 0));
    EXPECT_EQ(second.GetComponent<Engine::MeshRenderer>()->material(), material);
    // This renderer sits on a child and names the material separately, yet must get the same
    // object.
    EXPECT_EQ(a->trail->material(), material);
}

TEST_F(TemplateReferences, BrokenReferencesAreRefusedAtLoadNamingObjectComponentFieldAndPath) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Materials/Safe exists as JSON, so as a Template it is found but not usable, while as an
    // AudioClip it counts as absent. The last case pins just the start of the message and leaves
    // the reason open.
    const Case cases[] = {
        {R"({"pfSpark": "Prefabs/None"})", "field 'pfSpark': no Template asset 'Prefabs/None'"},
        {R"({"pfSpark": "Materials/Safe"})", "field 'pfSpark': 'Materials/Safe' is not a usable Template"},
        {R"({"hit": "Materials/Safe"})", "field 'hit': no AudioClip asset 'Materials/Safe'"},
        {R"({"hit": 3})", "field 'hit': expected the path of an asset, got 3"},
        {R"({"indicator": "Arrow/Tail"})", "field 'indicator': no object 'Arrow/Tail' in the template"},
        {R"({"trail": "Arrow"})", "field 'trail': object 'Arrow' has no TrailRenderer component"},
        {R"({"pfSpark": "../outside"})", "field 'pfSpark': "},
    };
    for (const Case& c : cases) {
        // Root has a single child, Arrow, with no children or components. So "Arrow/Tail" fails at
        // its second part, and "Arrow" is found but lacks the trail component.
        const std::string text = std::string(R"({"name": "Root", "components": [{"type": "Launcher", "fields": )") +
                                 c.fields + R"(}], "children": [{"name": "Arrow"}]})";
        const std::string error = LoadError(text);
        EXPECT_EQ(error.rfind(std::string("object 'Root', component 'Launcher': ") + c.message, 0), 0u)
            << c.fields << "\n  gave: " << error;
    }
    // The same rule for a component of the engine: a template file exists at the path, but a
    // Material is expected.
    EXPECT_EQ(LoadError(R"({"name": "Root", "components": [{"type": "MeshRenderer", "fields": {"material": "Prefabs/Spark"}}]})")
                  .rfind("object 'Root', component 'MeshRenderer': field 'material': 'Prefabs/Spark' is not a usable Material", 0),
              0u);
    // Without an asset store there is nothing to resolve an asset path through.
    EXPECT_THROW(Engine::Template::Parse(R"({"components": [{"type": "Launcher", "fields": {"hit": "Audios/hit"}}]})", "t"),
                 std::invalid_argument);
}

}  // namespace
