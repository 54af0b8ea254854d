// What moves without deciding anything: the drag that turns the tower, the following camera,
// self-turning pads, floating texts and effects; and what must stay quiet when the scene that
// started a delayed call is gone.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/details/Ball.h"
#include "game/details/PadRotator.h"
#include "game/details/ParticleB.h"
#include "game/details/PresetCamera.h"
#include "game/details/Rules.h"
#include "game/details/TextB.h"
#include "tests/game/GameSceneFixture.h"

namespace GameTesting {
namespace {

using namespace Main::Game::Details;

float Yaw(const Engine::Transform& node) { return RotatingPoll::YawOf(node); }
float Apart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

class ControlsTest : public GameSceneFixture {
protected:
    Engine::Transform& holder() { return *world().helixPoll()->holder(); }
    void TurnHolder(float degrees) {
        holder().localRotation_set(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    }
    void DragTo(float x) {
        pointer().PointerMove(ScreenAt(x));
        RunFrames(1);
    }
};

TEST_F(ControlsTest, ADragTurnsTheTowerFromWhereItStartedWhateverTheTurnThen) {
    Start();
    const float speed = config().rotateSpeed;
    for (const float start : {0.0f, 150.0f, -120.0f, 179.0f}) {
        TurnHolder(start);
        pointer().PointerDown(ScreenAt(0.5f));
        RunFrames(2);  // the drag begins
        EXPECT_LT(Apart(Yaw(holder()), start), 1e-3f) << start;
        DragTo(0.6f);  // right: toward smaller angles
        EXPECT_LT(Apart(Yaw(holder()), start - 0.1f * speed), 1e-2f) << start;
        DragTo(0.45f);
        EXPECT_LT(Apart(Yaw(holder()), start + 0.05f * speed), 1e-2f) << start;
        DragTo(0.5f);  // back where it began: back to the starting turn
        EXPECT_LT(Apart(Yaw(holder()), start), 1e-2f) << start;
        pointer().PointerUp();
        RunFrames(15);
    }
}

TEST_F(ControlsTest, NoTurnWhileInputIsOff) {
    Start();
    world().GameEnd(Main::Game::GameResult::Failed);  // a level's end turns drags off
    ASSERT_FALSE(world().inputEnable());
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    DragTo(0.8f);
    EXPECT_LT(Apart(Yaw(holder()), 0.0f), 1e-4f);
}

TEST_F(ControlsTest, TheCameraJumpsToItsPlaceAfterASetupAndThenFollowsExponentially) {
    Start();
    PresetCamera& camera = *world().presetCamera();
    EXPECT_LT(glm::distance(camera.transform().position(), camera.ComputePosition()), 1e-3f);
    camera.transform().position_set(camera.ComputePosition() + glm::vec3(0.0f, 10.0f, 0.0f));
    const glm::vec3 before = camera.transform().position();
    Step();
    const glm::vec3 goal = camera.ComputePosition();
    const float share = camera.userSpeed / 60.0f;
    EXPECT_LT(glm::distance(camera.transform().position(), before + (goal - before) * share), 1e-2f);
    Step(1.5f / camera.userSpeed);  // a frame longer than 1/speed lands on the point
    EXPECT_LT(glm::distance(camera.transform().position(), camera.ComputePosition()), 1e-3f);

    const int preset = camera.currentCamera;
    camera.ChangeCamera(static_cast<int>(camera.config.presets.size()));
    EXPECT_EQ(camera.currentCamera, preset);
    camera.ChangeCameraMax();
    EXPECT_EQ(camera.currentCamera, static_cast<int>(camera.config.presets.size()) - 1);
}

TEST_F(ControlsTest, ASpinningPadTurnsItsDegreesEverySecond) {
    Engine::GameObject& pad = scene().CreateGameObject("pad");
    auto& rotator = pad.AddComponent<PadRotator>();
    rotator.pingpong = false;
    rotator.degree = -90.0f;
    RunFrames(61);
    EXPECT_NEAR(Yaw(pad.transform()), -90.0f, 2.0f);
}

TEST_F(ControlsTest, ASwingingPadGoesToItsDegreeAndBack) {
    Engine::GameObject& pad = scene().CreateGameObject("pad");
    auto& rotator = pad.AddComponent<PadRotator>();
    rotator.degree = 40.0f;
    rotator.time = 0.5f;
    RunFrames(31);
    EXPECT_NEAR(Yaw(pad.transform()), 40.0f, 3.0f);
    RunFrames(30);
    EXPECT_NEAR(Yaw(pad.transform()), 0.0f, 3.0f);
}

TEST(TextAnimation, EaseAndKeyframes) {
    for (const float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        EXPECT_NEAR(TextB::EaseCubic(0.0f, t), std::pow(t, 4.0f), 1e-5f);
        EXPECT_NEAR(TextB::EaseCubic(0.5f, t), t, 1e-5f);
        EXPECT_NEAR(TextB::EaseCubic(1.0f, t), 1.0f - std::pow(1.0f - t, 4.0f), 1e-5f);
    }
    TextB text;
    const TextB::AnimFrame plain = text.GetFrame(0.4f);
    EXPECT_EQ(plain.frontcolor, glm::vec4(1.0f));
    EXPECT_EQ(plain.backcolor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(plain.scale, glm::vec2(1.0f));

    TextB::AnimFrame a, b, c;
    a.time = 0.2f; a.scale = {1, 1}; a.height = 0;
    b.time = 0.6f; b.scale = {2, 3}; b.height = 40; b.frontcolor = {1, 0, 0, 1};
    c.time = 0.8f; c.scale = {0, 0}; c.height = 40;
    text.config.animFrames = {a, b, c};
    const TextB::AnimFrame middle = text.GetFrame(0.4f);
    EXPECT_NEAR(middle.scale.x, 1.5f, 1e-5f);
    EXPECT_NEAR(middle.scale.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(middle.height, 20.0f);
    EXPECT_EQ(text.GetFrame(0.6f).scale, glm::vec2(2, 3));
    const TextB::AnimFrame outside = text.GetFrame(0.9f);
    EXPECT_EQ(outside.scale, glm::vec2(0.0f));
    EXPECT_EQ(outside.frontcolor, glm::vec4(0.0f));
}

// Texts and effects hide when their lives end, and the next one of their template is the same
// object shown again, as it was made.
TEST_F(ControlsTest, TextsAndEffectsEndWithTheirLivesAndAreUsedAgain) {
    Start();
    auto& texts = *session().scene()->Resolve<TextB::Factory>();
    TextB* score = texts.CreateByViewPoint(*config().helixPiece.pfScoreText, {0.5f, 0.5f, 0.0f}, "7");
    Engine::WeakRef<TextB> scoreRef(*score);
    EXPECT_EQ(score->uiText->text(), "7");
    EXPECT_EQ(score->transform().parent(), world().scene().Find("Canvas")->transform().GetChild(0).parent());
    const float lifeTime = score->config.lifeTime;
    RunFrames(static_cast<int>(lifeTime * 60) + 2);
    ASSERT_TRUE(scoreRef);
    EXPECT_FALSE(score->gameObject().activeSelf());

    TextB* forever = texts.Create(*config().helixPiece.pfScoreText, {10, 10, 0}, "stay");
    EXPECT_EQ(forever, score);
    EXPECT_TRUE(forever->gameObject().activeSelf());
    EXPECT_EQ(forever->uiText->text(), "stay");
    forever->config.lifeTime = 0;
    Engine::WeakRef<TextB> foreverRef(*forever);
    RunFrames(300);
    ASSERT_TRUE(foreverRef);
    EXPECT_TRUE(forever->gameObject().activeSelf());
    forever->gameObject().SetActive(false);
    TextB* again = texts.Create(*config().helixPiece.pfScoreText, {10, 10, 0}, "8");
    EXPECT_EQ(again, forever);
    EXPECT_FLOAT_EQ(again->config.lifeTime, lifeTime);  // what the template says, not the last use's

    auto& effects = *session().scene()->Resolve<ParticleB::Factory>();
    EXPECT_EQ(effects.Create(nullptr, glm::vec3(0.0f)), nullptr);
    Ball& ball = *world().ball();
    ParticleB* bounce = effects.Create(ball.config.particle.get(), glm::vec3(1, 2, 3));
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->position(), glm::vec3(1, 2, 3));
    ASSERT_TRUE(bounce->particle);
    EXPECT_FLOAT_EQ(bounce->life.Delay(), bounce->particle->settings().duration);  // life 0: the system's
    Engine::WeakRef<ParticleB> bounceRef(*bounce);
    RunFrames(90);
    ASSERT_TRUE(bounceRef);
    EXPECT_FALSE(bounce->gameObject().activeSelf());

    ParticleB* riding = effects.Create(*ball.config.particle, &ball, glm::vec3(0, 1, 0));
    EXPECT_EQ(riding, bounce);
    ASSERT_TRUE(riding->particle);
    EXPECT_TRUE(riding->particle->IsAlive());  // played again from its start
    Engine::WeakRef<ParticleB> ridingRef(*riding);
    Step();
    EXPECT_LT(glm::distance(riding->position(), ball.position() + glm::vec3(0, 1, 0)), 1e-4f);
    scene().Destroy(ball.gameObject());
    RunFrames(6);  // over on the next 15 Hz tick after its owner
    ASSERT_TRUE(ridingRef);
    EXPECT_FALSE(riding->gameObject().activeSelf());
}

// A score stands in the centre column when the centre's last text has ended, and a text used
// again elsewhere is not hidden later for the place it had before.
TEST_F(ControlsTest, ATextThatEndedLeavesItsColumnFreeAndIsNotHiddenForItOnceUsedAgain) {
    Start();
    auto& texts = *session().scene()->Resolve<TextB::Factory>();
    const auto& score = *config().helixPiece.pfScoreText;
    TextB* first = texts.CreateByViewPoint(score, {0.5f, 0.5f, 0.0f}, "1");
    ASSERT_EQ(texts.lane().newestColumn(), 1);
    RunFrames(static_cast<int>(first->config.lifeTime * 60) + 2);
    ASSERT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(texts.lane().newestColumn(), std::nullopt) << "an ended text stands nowhere";

    TextB* second = texts.CreateByViewPoint(score, {0.5f, 0.5f, 0.0f}, "2");
    EXPECT_EQ(texts.lane().newestColumn(), 1) << "the centre is free again";
    RunFrames(static_cast<int>(second->config.lifeTime * 60) + 2);

    TextB* placed = texts.Create(score, {10, 10, 0}, "stay");  // the ended one, used again
    placed->config.lifeTime = 0;
    for (const char* next : {"3", "4", "5", "6"}) {
        texts.CreateByViewPoint(score, {0.5f, 0.5f, 0.0f}, next);
    }
    EXPECT_TRUE(placed->gameObject().activeSelf());
    EXPECT_EQ(placed->uiText->text(), "stay");
}

TEST_F(ControlsTest, DelayedCallsOfAReplacedSceneDoNothing) {
    Start();
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    session().scene()->Resolve<LevelFailed>()->Do(*world().ball());
    session().scene()->Resolve<LevelClear>()->Do(1);
    pointer().PointerUp();
    session().Load();  // a reload during the delays
    RunFrames(static_cast<int>(std::max(1.0f, config().delayShowResult) * 60) + 10);
    EXPECT_FALSE(result.Saw("ShowResult"));
    // The clear saved level 1 before the reload; the new scene starts after it and stays there.
    EXPECT_EQ(world().level(), 2);
    EXPECT_EQ(world().state(), GameWorld::State::Waiting);
}

}  // namespace
}  // namespace GameTesting
