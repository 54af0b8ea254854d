// Splats as a player sees them: one where the ball lands, riding the pad as the tower turns,
// gone with the pad.
#include "game/details/feel/SplatMarks.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/details/HelixPoll.h"
#include "game/details/feel/GameFeel.h"
#include "tests/game/GameSceneFixture.h"

namespace {

using namespace Main::Game::Details;

class SplatMarksTest : public GameTesting::GameSceneFixture {};

TEST_F(SplatMarksTest, ALandingLeavesAMarkThatTurnsWithThePadAndGoesWithIt) {
    Start();
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    pointer().PointerUp();
    const GameFeel& feel = *scene().FindObjectOfType<GameFeel>();
    ASSERT_TRUE(RunUntil([&] { return feel.splats()->shown() > 0; })) << "no bounce left a mark";
    EXPECT_EQ(feel.splats()->shown(), 1);
    const Engine::GameObject* mark = nullptr;
    for (Engine::Transform* child : scene().Find("Effects")->transform().children()) {
        if (child->gameObject().name() == "Splat" && child->gameObject().activeSelf()) mark = &child->gameObject();
    }
    ASSERT_NE(mark, nullptr);
    HelixPad& top = *world().helixPoll()->pads().front().get();
    const glm::vec3 onPad = top.transform().InverseTransformPoint(mark->transform().position());
    EXPECT_NEAR(mark->transform().position().y, world().ball()->position().y - 0.45f, 1.0f) << "not under the ball";

    // The tower turns a quarter: the mark stays where it was on the pad.
    world().helixPoll()->holder()->localRotation_set(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Step();
    EXPECT_LT(glm::distance(top.transform().InverseTransformPoint(mark->transform().position()), onPad), 1e-3f);

    scene().Destroy(top.gameObject());
    RunFrames(2);
    EXPECT_EQ(feel.splats()->shown(), 0);
    EXPECT_FALSE(mark->activeSelf()) << "the mark outlived its pad";
}

}  // namespace
