// The game scene loaded again from itself (the result screen's way back into play, or a
// developer's reload): the new scene must hold only its own objects, and play on as the first did.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/window/Screen.h"
#include "game/details/Autopilot.h"
#include "game/details/HelixPoll.h"
#include "game/details/HierarchyFolders.h"
#include "game/details/Rules.h"
#include "tests/support/app/AppFixture.h"
#include "tests/support/LogRecorder.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameWorld;
using Main::Game::Details::HierarchyFolders;

float Apart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

class GameSceneReloadTest : public AppFixture {
protected:
    glm::vec2 ScreenAt(float viewportX) const {
        return {viewportX * static_cast<float>(Engine::Screen::width()), Engine::Screen::height() * 0.5f};
    }
    float Yaw() { return Main::Game::Details::RotatingPoll::YawOf(*world().helixPoll()->holder()); }
};

TEST_F(GameSceneReloadTest, AGameSceneLoadedThreeTimesFromItselfTurnsClearsAndPlaysOn) {
    Open();
    GoGame();
    ASSERT_EQ(sceneIndex(), 1);
    Testing::LogRecorder log;
    for (int reload = 1; reload <= 3; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        const GameWorld* before = &world();
        GoGame();
        ASSERT_EQ(sceneIndex(), 1);
        ASSERT_NE(&world(), before);
        // Each folder the new scene found is its own, alive after the old scene went.
        auto* folders = Find<HierarchyFolders>();
        ASSERT_NE(folders, nullptr);
        for (int type = 0; type < HierarchyFolders::kFolderCount; ++type) {
            const auto kind = static_cast<HierarchyFolders::FolderType>(type);
            Engine::Transform* folder = folders->FindFolder(kind);
            ASSERT_NE(folder, nullptr) << HierarchyFolders::NameOf(kind);
            EXPECT_EQ(&folder->gameObject(), runtime().scene().Find(HierarchyFolders::NameOf(kind), true))
                << HierarchyFolders::NameOf(kind);
        }
        ASSERT_NE(world().helixPoll()->holder(), nullptr);
        EXPECT_NE(world().helixPoll()->exitPad(), nullptr);
    }

    // A finger drags a tenth of the screen to the right: the tower turns by a tenth of its speed.
    const float speed = world().config().rotateSpeed;
    player().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    const float start = Yaw();
    player().PointerMove(ScreenAt(0.6f));
    Step();
    EXPECT_LT(Apart(Yaw(), start - 0.1f * speed), 1e-2f) << "turned " << Yaw() - start;
    player().PointerUp();
    RunFrames(15);

    // The autopilot clears three levels in the reloaded scene (retrying any it fails).
    Engine::GameObject& pilot = runtime().scene().CreateGameObject("Autopilot");
    runtime().scene().DontDestroyOnLoad(pilot);
    pilot.AddComponent<Main::Game::Details::Autopilot>(player());
    const int firstLevel = world().level();
    int cleared = 0;
    GameWorld::State last = world().state();
    for (int frame = 0; frame < 60 * 60 * 5 && cleared < 3; ++frame) {
        Step();
        const GameWorld::State state = world().state();
        if (state == GameWorld::State::GameEnd && last != GameWorld::State::GameEnd) {
            if (world().result() == Main::Game::GameResult::Success) {
                ++cleared;
            } else {
                RunSeconds(world().config().delayShowResult + 0.5f);
                world().GameRetry(false);
            }
        }
        last = world().state();
    }
    EXPECT_EQ(cleared, 3);
    EXPECT_GE(world().level(), firstLevel + 2);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "NotInplemented"));
    for (int type = 0; type < HierarchyFolders::kFolderCount; ++type) {
        const char* name = HierarchyFolders::NameOf(static_cast<HierarchyFolders::FolderType>(type));
        EXPECT_FALSE(log.Contains(Engine::LogType::Warning, std::string("Filed to find folder: ") + name));
    }
}

}  // namespace
}  // namespace AppTesting
