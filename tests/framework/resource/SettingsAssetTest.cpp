#include "framework/resource/SettingsAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"

namespace {

using Engine::AssetRef;
using Quor::Base::Field;

// Shaped like the game's configuration: nested records, a list of themes of materials, vectors,
// colours, template and clip references.
struct Theme {
    std::vector<AssetRef<Engine::Material>> safeMaterials;
    AssetRef<Engine::Material> passMaterial;
    static constexpr auto Fields() {
        return std::tuple{Field("safeMaterials", &Theme::safeMaterials), Field("passMaterial", &Theme::passMaterial)};
    }
    // Config's defaulted comparison needs an equality on each nested type, Theme included, because
    // the vector of themes compares its elements with it. Without one of them the single EXPECT_EQ
    // on whole records would not compile.
    friend bool operator==(const Theme&, const Theme&) = default;
};
struct BallSetting {
    // The JSON below leaves this member out, so 13 must survive loading.
    float reboundForce = 13;
    AssetRef<Engine::Template> ballPrefab;
    // The order of the entries shows in error texts: an unknown member of this record is answered
    // with "reboundForce, ballPrefab", as listed here.
    static constexpr auto Fields() {
        return std::tuple{Field("reboundForce", &BallSetting::reboundForce), Field("ballPrefab", &BallSetting::ballPrefab)};
    }
    friend bool operator==(const BallSetting&, const BallSetting&) = default;
};
struct HelixSetting {
    int stepPerLevel = 20;
    // Differs from the value in the JSON in two components, so a vector that was not read would be
    // noticed.
    glm::vec3 startOffset{0, 4.5f, -5};
    AssetRef<Engine::AudioClip> breakPad;
    static constexpr auto Fields() {
        return std::tuple{Field("stepPerLevel", &HelixSetting::stepPerLevel),
                          Field("startOffset", &HelixSetting::startOffset), Field("breakPad", &HelixSetting::breakPad)};
    }
    friend bool operator==(const HelixSetting&, const HelixSetting&) = default;
};
struct PadSetting {
    std::vector<Theme> themes;
    static constexpr auto Fields() { return std::tuple{Field("themes", &PadSetting::themes)}; }
    friend bool operator==(const PadSetting&, const PadSetting&) = default;
};
struct Config {
    float rotateSpeed = 10;
    bool modeEnabled = false;
    // White differs from the tint in the JSON, which gives only three numbers.
    Engine::Color tint = Engine::Color::White();
    BallSetting ball;
    HelixSetting helix;
    PadSetting helixPad;
    static constexpr auto Fields() {
        return std::tuple{Field("rotateSpeed", &Config::rotateSpeed), Field("modeEnabled", &Config::modeEnabled),
                          Field("tint", &Config::tint), Field("ball", &Config::ball), Field("helix", &Config::helix),
                          Field("helixPad", &Config::helixPad)};
    }
    friend bool operator==(const Config&, const Config&) = default;
};

// Leaves out "reboundForce" and "stepPerLevel" to exercise defaults, and holds an empty material
// list and a null reference in the second theme to exercise empty values.
const char* kConfig = R"({
  "rotateSpeed": 12.5, "modeEnabled": true, "tint": [1, 0.5, 0],
  "ball": { "ballPrefab": "Prefabs/Game/Ball" },
  "helix": { "startOffset": [0, 5, -6], "breakPad": "Audios/pad_break" },
  "helixPad": { "themes": [
    { "safeMaterials": ["Materials/Safe0", "Materials/Safe1"], "passMaterial": "Materials/Pass" },
    { "safeMaterials": [], "passMaterial": null } ] }
})";

class SettingsAssetTest : public ::testing::Test {
protected:
    SettingsAssetTest() {
        // A one-sample mono WAV file.
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0,  0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                     16,  0,   0,   0,   1,  0,  1,    0,    0x44, 0xAC, 0, 0,   0x88, 0x58, 1, 0,
                                     2,   0,   16,  0,   'd', 'a', 't', 'a', 2,   0,   0,  0,   0,   0};
        // The length is passed explicitly because the data holds zero bytes; a view built from the
        // pointer alone would end at the first of them.
        assets_.Write("Audios/pad_break.wav", std::string_view(reinterpret_cast<const char*>(wav), sizeof wav));
        assets_.Write("Prefabs/Game/Ball.json", R"({"name": "Ball", "children": [{"name": "Trail"}]})");
        assets_.Write("Materials/Safe0.json", R"({"color": [0, 1, 0]})");
        assets_.Write("Materials/Safe1.json", R"({"color": [1, 1, 0]})");
        assets_.Write("Materials/Pass.json", R"({"color": [1, 1, 1, 0.2], "blend": "Transparent"})");
        assets_.Write("Settings/Config.json", kConfig);
        auto store = std::make_shared<Engine::AssetStore>(assets_.path());
        // Config refers to a template, materials and a clip, so the loaders for all three kinds
        // must be on the store before the first load.
        Engine::Template::RegisterLoader(*store);
        Engine::RegisterRenderAssets(*store);
        Engine::RegisterAudioAssets(*store);
        resources_ = std::make_unique<Quor::Resource::Details::ResourceService>(store, Quor::Resource::ResourceSetting{});
    }

    // Each document under a name of its own: the resource service keeps what it loaded.
    std::string Error(const std::string& json) {
        // The counter is raised before use, so the first document is "Settings/Bad1" and written_
        // afterwards still holds the number of the latest one. The test relies on that to rebuild
        // the name.
        const std::string name = "Settings/Bad" + std::to_string(++written_);
        assets_.Write(name + ".json", json);
        try {
            // The loaded record is dropped; only the exception text is of interest.
            Quor::Resource::LoadSettings<Config>(*resources_, name);
        } catch (const std::exception& error) {
            return error.what();
        }
        // Reached when a wrong document was accepted. The text matches no expected message, so the
        // caller's checks fail and print it.
        return "no error";
    }

    int written_ = 0;
    Testing::AssetFolder assets_;
    std::unique_ptr<Quor::Resource::Details::ResourceService> resources_;
};

TEST_F(SettingsAssetTest, AConfigurationLoadsInOneCallAndWritesBackToTheSameRecord) {
    const Config config = Quor::Resource::LoadSettings<Config>(*resources_, "Settings/Config");

    EXPECT_FLOAT_EQ(config.rotateSpeed, 12.5f);
    EXPECT_TRUE(config.modeEnabled);
    // Three numbers in the JSON give an opaque colour: [1, 0.5, 0] is read with alpha 1.
    EXPECT_EQ(config.tint, Engine::Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(config.ball.reboundForce, 13.0f);  // absent: the default stays
    // ASSERT rather than EXPECT, because the next line dereferences the reference.
    ASSERT_TRUE(config.ball.ballPrefab);
    EXPECT_EQ(config.ball.ballPrefab->root().name, "Ball");
    EXPECT_EQ(config.helix.startOffset, glm::vec3(0, 5, -6));
    ASSERT_TRUE(config.helix.breakPad);
    // A reference keeps the path it was read from next to the asset, and that path is what gets
    // written back.
    EXPECT_EQ(config.helix.breakPad.path(), "Audios/pad_break");
    ASSERT_EQ(config.helixPad.themes.size(), 2u);
    const Theme& first = config.helixPad.themes[0];
    ASSERT_EQ(first.safeMaterials.size(), 2u);
    EXPECT_EQ(first.safeMaterials[1]->color(), Engine::Color(1, 1, 0));
    EXPECT_EQ(first.passMaterial->blend(), Engine::BlendMode::Transparent);
    // A JSON null is read as an empty reference, not refused as a missing asset.
    EXPECT_FALSE(config.helixPad.themes[1].passMaterial);

    const nlohmann::json written = Quor::Resource::WriteSettings(config);
    EXPECT_EQ(written["helixPad"]["themes"][0]["passMaterial"], "Materials/Pass");
    Config again;
    // Reading starts from a default Config, so a member lost in writing would fall back to its
    // default and differ from config wherever the first document had changed it.
    Quor::Resource::ReadSettings(written, again, *resources_, "written");
    EXPECT_EQ(again, config);
    // Compares the assets themselves and not their paths: both records must share one loaded
    // material.
    EXPECT_EQ(again.helixPad.themes[0].safeMaterials[0].asset(), first.safeMaterials[0].asset());  // cached once
    // The comparison is between JSON values, so number formatting and layout play no part.
    EXPECT_EQ(Quor::Resource::WriteSettings(again), written);
}

TEST_F(SettingsAssetTest, MistakesAreRefusedNamingTheAssetAndTheMember) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"ball": {"reboundForse": 3}})", "/ball/reboundForse: unknown member (BallSetting has: reboundForce, ballPrefab)"},
        {R"({"ball": {"ballPrefab": "Prefabs/Game/Bal"}})", "/ball/ballPrefab: no Template asset 'Prefabs/Game/Bal'"},
        {R"({"ball": {"ballPrefab": "Materials/Safe0"}})", "/ball/ballPrefab: 'Materials/Safe0' is not a usable Template"},
        {R"({"helixPad": {"themes": [{"passMaterial": "Prefabs/Game/Ball"}]}})",
         "/helixPad/themes/0/passMaterial: 'Prefabs/Game/Ball' is not a usable Material"},
        {R"({"helix": {"startOffset": [0, 1]}})", "/helix/startOffset: expected an array of 3 numbers, got [0,1]"},
        {R"({"helix": {"stepPerLevel": 2.5}})", "/helix/stepPerLevel: expected a whole number, got 2.5"},
        // Numbers the field cannot hold: no infinity, no wrapping round.
        {R"({"ball": {"reboundForce": 1e39}})",
         "/ball/reboundForce: expected a number from -3.40282e+38 to 3.40282e+38, got 1e+39"},
        {R"({"helix": {"stepPerLevel": 10000000000}})",
         "/helix/stepPerLevel: expected a whole number from -2147483648 to 2147483647, got 10000000000"},
        {R"({"helix": {"startOffset": [0, 1e39, 0]}})",
         "/helix/startOffset/1: expected a number from -3.40282e+38 to 3.40282e+38, got 1e+39"},
        {R"({"tint": [1, 1]})", "/tint: expected an array of 3 or 4 numbers, got [1,1]"},
        {R"({"helixPad": {"themes": {}}})", "/helixPad/themes: expected an array, got {}"},
        {R"([1])", "/: expected an object, got [1]"},
    };
    for (const Case& c : cases) {
        const std::string error = Error(c.json);
        const std::string name = "Settings/Bad" + std::to_string(written_) + ": ";
        EXPECT_EQ(error.rfind(name, 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
    }
    EXPECT_NE(Error("{").find("Settings/Bad" + std::to_string(written_)), std::string::npos);  // malformed JSON too
}

}  // namespace
