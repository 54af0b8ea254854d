// The tower of a level: its layout on the shipped scene, the choice of level record and pad
// templates from the records, and the refusal of records and settings it cannot be built from.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Template.h"
#include "engine/render/RenderAssets.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"
#include "framework/utils/MicrosoftRNG.h"
#include "game/details/Ball.h"
#include "game/details/GameConfigInstaller.h"
#include "game/details/GameInstaller.h"
#include "game/details/HelixRecords.h"
#include "game/details/Rules.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/support/AssetFolder.h"

namespace GameTesting {
namespace {

using Main::Game::Details::GameConfigInstaller;
using Main::Game::Details::HelixPoll;
using Main::Game::Details::HelixRecords;
using Main::Game::Details::RotatingPoll;

class TowerTest : public GameSceneFixture {};

TEST_F(TowerTest, PadsStandAtEqualHeightsTopmostFirstUnderTheHolder) {
    Start();
    const HelixPoll& tower = *world().helixPoll();
    const int count = config().helix.stepPerLevel;
    const float height = config().helix.height;
    ASSERT_EQ(static_cast<int>(tower.pads().size()), count);
    for (int i = 0; i < count; ++i) {
        const auto* pad = tower.pads()[static_cast<std::size_t>(i)].get();
        ASSERT_NE(pad, nullptr);
        EXPECT_FLOAT_EQ(pad->position().y, height * static_cast<float>(count - i)) << "pad " << i;
        EXPECT_EQ(pad->transform().parent(), tower.holder());
    }
    EXPECT_EQ(tower.pads().front()->gameObject().name(), "first");
    EXPECT_NEAR(RotatingPoll::YawOf(tower.pads().front()->transform()), 30.0f, 1e-3f);
    EXPECT_EQ(tower.startPos(), glm::vec3(0.0f, height * count, 0.0f) + config().helix.startOffset);
    // The ball starts there; the scene's first frame has let it fall a little.
    EXPECT_FLOAT_EQ(world().ball()->position().x, tower.startPos().x);
    EXPECT_FLOAT_EQ(world().ball()->position().z, tower.startPos().z);
    EXPECT_NEAR(world().ball()->position().y, tower.startPos().y, 0.1f);
    ASSERT_NE(tower.exitPad(), nullptr);
    EXPECT_EQ(tower.exitPad()->transform().parent(), tower.holder());
}

TEST_F(TowerTest, EverySetupStartsWithTheHolderUnturned) {
    Start();
    world().helixPoll()->holder()->localRotation_set(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
    world().NextLevel(1);
    EXPECT_EQ(world().helixPoll()->holder()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world().helixPoll()->pads().size(), static_cast<std::size_t>(config().helix.stepPerLevel));
}

TEST_F(TowerTest, WithNoTurnWidthEveryPadBelowTheFirstIsUnturned) {
    Start();
    // Level records are shared: turning this one's width to 0 shows in the next setup.
    auto infos = session().app().Resolve<Quor::Info::IInfoService>();
    infos->GetInfo<Main::Info::HelixLevelInfo>(Quor::Info::InfoID(1))->pad_degree = 0;
    world().GameRetry(false);
    const auto& pads = world().helixPoll()->pads();
    for (std::size_t i = 1; i < pads.size(); ++i) {
        EXPECT_NEAR(RotatingPoll::YawOf(pads[i]->transform()), 0.0f, 1e-4f) << "pad " << i;
    }
}

// [SECTION] Records, on a folder of their own

class Records : public ::testing::Test {
protected:
    void Write(const std::string& levels, const std::string& pads) {
        folder_.Write("Info/HelixLevelInfo.xml", "<levels>" + levels + "</levels>");
        folder_.Write("Info/HelixPadInfo.xml", "<pads>" + pads + "</pads>");
        auto store = std::make_shared<Engine::AssetStore>(folder_.path());
        resources_ = std::make_shared<Quor::Resource::Details::ResourceService>(store, Quor::Resource::ResourceSetting{});
        infos_ = std::make_shared<Quor::Info::Details::InfoService>(resources_);
    }
    static std::string Level(int id, int group) {
        return "<l><id>" + std::to_string(id) + "</id><pad_id>" + std::to_string(group) + "</pad_id></l>";
    }
    static std::string Pad(int group, const std::string& prefab, const std::string& rarities) {
        return "<p><id>" + std::to_string(group) + "</id><prefab>" + prefab + "</prefab><rarities>" + rarities +
               "</rarities></p>";
    }
    std::string RefusalOf() {
        try {
            HelixRecords::LoadAndCheck(*infos_);
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "";
    }

    Testing::AssetFolder folder_;
    std::shared_ptr<Quor::Resource::Details::ResourceService> resources_;
    std::shared_ptr<Quor::Info::Details::InfoService> infos_;
    Quor::Utils::MicrosoftRNG random_{7};
};

TEST_F(Records, ALevelWithoutARecordPlaysTheNearestDefinedOneBelow) {
    Write(Level(1, 1) + Level(2, 1) + Level(5, 1) + Level(50, 1), Pad(1, "a", "1"));
    HelixRecords::LoadAndCheck(*infos_);
    const std::map<int, int> expected{{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 5}, {49, 5}, {50, 50}, {73, 50}};
    for (const auto& [level, record] : expected) {
        HelixPoll::PadSelector selector(*infos_, level, random_);
        EXPECT_EQ(selector.currentLevel->id, Quor::Info::InfoID(record)) << "level " << level;
    }
}

TEST_F(Records, TemplatesAreDrawnByTheirFirstWeightOnly) {
    Write(Level(1, 3), Pad(3, "often", "3,0,0") + Pad(3, "seldom", "1,9,9") + Pad(3, "never", "0,50"));
    HelixRecords::LoadAndCheck(*infos_);
    HelixPoll::PadSelector selector(*infos_, 1, random_);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[selector.RetrievePrefab(0)];
    EXPECT_EQ(drawn.count("never"), 0u);
    EXPECT_NEAR(static_cast<double>(drawn["often"]) / drawn["seldom"], 3.0, 0.35);
    EXPECT_EQ(infos_->GetInfos<Main::Info::HelixPadInfo>(Quor::Info::InfoID(3))[1]->GetRarity(7), 9);
}

TEST_F(Records, RecordsTheTowerCannotBeBuiltFromAreRefusedAtLoad) {
    struct Case {
        std::string levels, pads, message;
    };
    const Case cases[] = {
        {Level(2, 1), Pad(1, "a", "1"), "Info/HelixLevelInfo: no record with id 1"},
        {Level(1, 1) + Level(2, 4), Pad(1, "a", "1"), "Info/HelixLevelInfo: level 2: pad_id 4 names no group"},
        {Level(1, 1), Pad(1, "a", "0,5") + Pad(1, "b", "0"), "Info/HelixPadInfo: group 1 (level 1): no record has a positive first weight"},
        {Level(1, 1), Pad(1, "a", "2") + Pad(1, "b", ""), "Info/HelixPadInfo: group 1, prefab 'b': rarities is empty"},
    };
    for (const Case& c : cases) {
        Write(c.levels, c.pads);
        EXPECT_EQ(RefusalOf().rfind(c.message, 0), 0u) << RefusalOf();
    }
}

// [SECTION] Settings

TEST_F(Records, SettingsTheGameCannotPlayWithAreRefusedNamingTheFileAndField) {
    folder_.Write("Settings/Empty.json", R"({"helixPad": {"themes": []}})");
    folder_.Write("Settings/Typo.json", R"({"rotateSpede": 200})");
    folder_.Write("Settings/Loud.json", R"({"helix": {"vibrateAmplitude": 300}})");
    // A pulse too short to exist would make every bounce throw: refused when it loads.
    folder_.Write("Settings/Blip.json", R"({"helix": {"vibrateSecond": 0.0004}})");
    Write(Level(1, 1), Pad(1, "a", "1"));
    const std::map<std::string, std::string> cases{
        {"Settings/Empty", "Settings/Empty: /helixPad/themes: at least one pad theme is needed"},
        {"Settings/Typo", "rotateSpede"},
        {"Settings/Loud", "Settings/Loud: /helix/vibrateAmplitude"},
        {"Settings/Blip", "Settings/Blip: /helix/vibrateSecond"},
    };
    for (const auto& [path, message] : cases) {
        try {
            GameConfigInstaller::Load(*resources_, path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(ShippedData, TheRecordsAndSettingsLoadAndHoldSixtyLevels) {
    Main::Game::Details::RegisterGameComponents();
    auto store = std::make_shared<Engine::AssetStore>(AssetRoot());
    Engine::Template::RegisterLoader(*store);
    Engine::RegisterRenderAssets(*store);
    auto resources = std::make_shared<Quor::Resource::Details::ResourceService>(store, Quor::Resource::ResourceSetting{"Prefabs/Game/"});
    Quor::Info::Details::InfoService infos(resources);
    HelixRecords::LoadAndCheck(infos);
    EXPECT_GE(infos.GetAllIDs<Main::Info::HelixLevelInfo>().size(), 60u);
    // Every template a pad record names exists.
    for (const auto& level : infos.GetAllInfos<Main::Info::HelixLevelInfo>()) {
        for (const auto& pad : infos.GetInfos<Main::Info::HelixPadInfo>(level->pad_id)) {
            EXPECT_NE(resources->LoadBehaviour("helixpads/" + pad->prefab), nullptr) << pad->prefab;
        }
    }
}

}  // namespace
}  // namespace GameTesting
