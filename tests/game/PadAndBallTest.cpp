// Pads and the ball on the shipped scene: the frame's one outcome, bounces that darken a pad
// until it turns deadly, scoring a run of passes, instant fever with crash fragments and
// "CRASH", and the contacts that must not break the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/FadeOut.h"
#include "engine/render/Renderer.h"
#include "game/BhvTags.h"
#include "game/details/Ball.h"
#include "game/details/HelixPad.h"
#include "game/details/Rules.h"
#include "game/details/TextB.h"
#include "game/details/TowerSight.h"
#include "tests/game/GameSceneFixture.h"

namespace GameTesting {
namespace {

using namespace Main::Game::Details;
using Main::Game::BhvTags;
using Result = Ball::CollisionCollector::Result;

TEST(CollisionCollector, OneOutcomePerFrameByPriority) {
    struct Case {
        bool feverBreak, pass, death, exit, safe;
        Result expected;
    };
    const Case cases[] = {
        {false, false, false, false, false, Result::None},  {false, false, false, false, true, Result::Safe},
        {false, false, false, true, true, Result::Exit},    {false, false, true, true, true, Result::Death},
        {false, true, true, false, false, Result::Pass},    {true, true, true, true, true, Result::FeverBreak},
        {false, true, false, true, true, Result::Pass},
    };
    for (const Case& c : cases) {
        Ball::CollisionCollector collector;
        collector.feverBreak = c.feverBreak;
        collector.touchPass = c.pass;
        collector.touchDeath = c.death;
        collector.touchExit = c.exit;
        collector.touchSafe = c.safe;
        EXPECT_EQ(collector.DecideResult().first, c.expected)
            << c.feverBreak << c.pass << c.death << c.exit << c.safe;
        collector.Reset();
        EXPECT_EQ(collector.DecideResult().first, Result::None);
    }
}

class PadAndBallTest : public GameSceneFixture {
protected:
    template <class Rule>
    Rule& rule() {
        return *session().scene()->Resolve<Rule>();
    }
    Ball& ball() { return *world().ball(); }
    HelixPad& pad(std::size_t index) { return *world().helixPoll()->pads().at(index).get(); }
    void Play() {
        pointer().PointerDown(ScreenAt(0.5f));
        RunFrames(2);
        pointer().PointerUp();
        Step();
    }
    const std::vector<MaterialRef>& safeMaterials() {
        return config().helixPad.themes.at(static_cast<std::size_t>(world().themeIndex())).safeMaterials;
    }
    static std::vector<Engine::GameObject*> Pieces(HelixPad& pad, const char* tag) {
        std::vector<Engine::GameObject*> found;
        for (const auto& piece : pad.pieces) {
            if (piece && piece->CompareTag(tag)) found.push_back(piece.get());
        }
        return found;
    }
    static Engine::Material* MaterialOf(Engine::GameObject& piece) {
        return piece.GetComponentInChildren<Engine::Renderer>(true)->material().get();
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const TextB* text : scene().FindObjectsOfType<TextB>()) texts.push_back(text->uiText->text());
        return texts;
    }
    int ObjectsNamed(const std::string& name) {
        int count = 0;
        for (Engine::GameObject* root : scene().roots()) count += root->name() == name && !root->destroyPending();
        return count;
    }
    /// Fragments in flight (their pool keeps idle copies switched off).
    int FlyingNamed(const std::string& name) {
        int count = 0;
        for (Engine::GameObject* root : scene().roots()) count += root->name() == name && root->activeSelf();
        return count;
    }
};

TEST_F(PadAndBallTest, BouncesDarkenTheSafePiecesUntilTheyTurnDeadlyWithEverythingBelow) {
    Start();
    HelixPad& top = pad(0);
    Engine::GameObject* piece = Pieces(top, BhvTags::SafePiece).front();
    Engine::GameObject& chip = scene().CreateGameObject("chip", &piece->transform());
    const auto& materials = safeMaterials();
    ASSERT_EQ(materials.size(), 4u);
    EXPECT_EQ(MaterialOf(*piece), materials[0].get());
    const int gaps = static_cast<int>(Pieces(top, BhvTags::PassZone).size());
    top.Bounce();
    EXPECT_EQ(MaterialOf(*piece), materials[1].get());
    top.Bounce();
    EXPECT_EQ(MaterialOf(*piece), materials[2].get());
    top.Bounce();
    EXPECT_EQ(MaterialOf(*piece), materials[3].get());
    EXPECT_TRUE(Pieces(top, BhvTags::SafePiece).empty());
    EXPECT_TRUE(piece->CompareTag(BhvTags::DeathPiece));
    EXPECT_TRUE(chip.CompareTag(BhvTags::DeathPiece));
    EXPECT_EQ(static_cast<int>(Pieces(top, BhvTags::PassZone).size()), gaps);
    top.Bounce();  // nothing safe is left: nothing changes
    EXPECT_EQ(MaterialOf(*piece), materials[3].get());
}

// A fast ball must meet a pad, not sink into it: dropped on a safe piece at any speed up to its
// cap, from every phase of the physics step, it bounces off the top at the rebound speed.
TEST_F(PadAndBallTest, AFastBallBouncesOffThePieceTopAtAnySpeedAndStepPhase) {
    config().helix.safeBounceMax = 0;  // the same piece takes every drop without wearing out
    Start();
    Play();
    ASSERT_TRUE(RunUntil([this] { return ball().rigidbody->velocity().y > 0.0f; }, 240)) << "no first bounce";
    float top = 0;
    TowerSight::ArcsOf(pad(0), &top);
    const float radius = 0.45f;
    const float rebound = config().ball.reboundForce;
    for (const float speed : {14.0f, 22.0f, config().ball.maxSpeed}) {
        for (int phase = 0; phase < 6; ++phase) {
            SCOPED_TRACE(::testing::Message() << speed << " units/s, phase " << phase);
            // Over the same spot of the same piece, an exact part of a step's travel higher.
            const float above = 1.0f + speed / 60.0f * static_cast<float>(phase) / 6.0f;
            glm::vec3 at = ball().position();
            at.y = top + radius + above;
            ball().rigidbody->Teleport(at, ball().transform().rotation());
            ball().rigidbody->velocity_set({0.0f, -speed, 0.0f});
            Step();
            float lowest = ball().position().y;
            const bool bounced = RunUntil([&] {
                lowest = std::min(lowest, ball().position().y);
                return ball().rigidbody->velocity().y > 0.0f;
            }, 30);
            ASSERT_TRUE(bounced);
            EXPECT_NEAR(ball().rigidbody->velocity().y, rebound, 0.5f) << "left the piece too fast: sunk in";
            EXPECT_GE(lowest - radius, top - 0.5f) << "the ball sank through the piece's depth";
            EXPECT_EQ(world().state(), GameWorld::State::Playing);
        }
    }
}

TEST_F(PadAndBallTest, WithoutABounceLimitPadsKeepTheirFirstColourAndNeverTurnDeadly) {
    config().helix.safeBounceMax = 0;
    Start();
    HelixPad& top = pad(0);
    for (int i = 0; i < 5; ++i) top.Bounce();
    EXPECT_EQ(MaterialOf(*Pieces(top, BhvTags::SafePiece).front()), safeMaterials()[0].get());
}

TEST_F(PadAndBallTest, AThemeOfOneMaterialKeepsItThroughTheDeadlySwitch) {
    for (auto& theme : config().helixPad.themes) theme.safeMaterials.resize(1);
    Start();
    HelixPad& top = pad(0);
    Engine::GameObject* piece = Pieces(top, BhvTags::SafePiece).front();
    for (int i = 0; i < 3; ++i) top.Bounce();
    EXPECT_EQ(MaterialOf(*piece), safeMaterials()[0].get());
    EXPECT_TRUE(piece->CompareTag(BhvTags::DeathPiece));
}

TEST_F(PadAndBallTest, BouncesWhileWaitingGiveFeedbackButCountNothing) {
    Start();
    world().SetFeverGauge(5);
    rule<BallBounceOnPad>().Do(ball(), &pad(0));
    EXPECT_EQ(pad(0).bounceCount, 0);
    EXPECT_EQ(world().feverGauge(), 5);
    ASSERT_FALSE(handHeld->pulses.empty());
    EXPECT_EQ(handHeld->pulses.back().first, config().helix.vibrateSecond);
    EXPECT_EQ(handHeld->pulses.back().second, config().helix.vibrateAmplitude);
    EXPECT_FALSE(scene().FindObjectsOfType<ParticleB>().empty());
}

TEST_F(PadAndBallTest, BouncesInPlayDrainTheGaugeUnlessItIsCharged) {
    Start();
    Play();
    rule<BreakingPad>().Do(&pad(0));
    rule<BreakingPad>().Do(&pad(0));
    ASSERT_EQ(world().breakPadInRow(), 2);
    world().SetFeverGauge(5);
    rule<BallBounceOnPad>().Do(ball(), &pad(0));
    EXPECT_EQ(world().feverGauge(), 5 - config().fever.subPoint);
    EXPECT_EQ(world().breakPadInRow(), 0);
    EXPECT_EQ(pad(0).bounceCount, 1);
    world().SetFeverGauge(config().fever.maxPoint);
    rule<BallBounceOnPad>().Do(ball(), &pad(0));
    EXPECT_TRUE(world().feverCharged());
}

TEST_F(PadAndBallTest, ASolidContactThatIsNoPadBouncesWithoutAPad) {
    Start();
    Play();
    ball().collisionCollector.CollideSafePiece(nullptr);
    Step();
    EXPECT_NEAR(ball().rigidbody->velocity().y, config().ball.reboundForce, 1.0f);
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
    EXPECT_FALSE(handHeld->pulses.empty());
}

TEST_F(PadAndBallTest, ADeathPieceWhileInvincibleIsABounceAndThePadCountsIt) {
    Start();
    Play();
    TweaksHandler::SetInvincible(world(), true);
    HelixPad& top = pad(0);
    // What the ball notes when a deadly collider of this pad touches it.
    ball().collisionCollector.CollideSafePiece(&top);
    Step();
    EXPECT_EQ(top.bounceCount, 1);
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
}

TEST_F(PadAndBallTest, ARunOfPassesAtLevelThreeScoresThreeSixNine) {
    StoreProfile(2, 0);
    config().fever.breakForInstantFever = 10;
    Start();
    ASSERT_EQ(world().level(), 3);
    Play();
    for (int expected : {3, 9, 18}) {
        rule<BreakingPad>().Do(&pad(0));
        EXPECT_EQ(world().score(), expected);
        EXPECT_EQ(hud.Last("SetScore"), "SetScore " + std::to_string(expected));
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3", "6", "9"}));
    EXPECT_EQ(world().helixPoll()->pads().size(), static_cast<std::size_t>(config().helix.stepPerLevel - 3));
    EXPECT_EQ(world().feverGauge(), 3 * config().fever.addPoint);
    rule<BallBounceOnPad>().Do(ball(), &pad(0));
    rule<BreakingPad>().Do(&pad(0));
    EXPECT_EQ(world().score(), 18 + 3);
}

TEST_F(PadAndBallTest, AnInstantFeverCrashesTheNextPadShowsCrashAndRebounds) {
    config().fever.breakForInstantFever = 3;
    Start();
    Play();
    rule<BreakingPad>().Do(&pad(0));
    rule<BreakingPad>().Do(&pad(0));
    EXPECT_FALSE(ball().isFeverMode);
    EXPECT_EQ(FlyingNamed("Safe45_crash"), 0);
    rule<BreakingPad>().Do(&pad(0));  // the third in a row
    EXPECT_TRUE(ball().isFeverMode);
    EXPECT_EQ(ball().crashStepRemain, 1);
    EXPECT_GT(FlyingNamed("Safe45_crash"), 0);  // this pad already breaks into crash fragments
    Step();

    HelixPad& next = pad(0);
    ball().collisionCollector.FeverBreak(&next);
    Step();
    EXPECT_FALSE(ball().isFeverMode);
    EXPECT_FALSE(ball().collider->isTrigger());
    EXPECT_TRUE(ball().isFalling);
    EXPECT_EQ(world().breakPadInRow(), 0);
    EXPECT_NEAR(ball().rigidbody->velocity().y, config().ball.reboundForce, 1.0f);
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CRASH"), texts.end());
    EXPECT_EQ(world().helixPoll()->pads().size(), static_cast<std::size_t>(config().helix.stepPerLevel - 4));
}

// Fragments are kept for reuse: they go idle after their lifetime, and the next pad's break
// flies the same objects again instead of building new ones.
TEST_F(PadAndBallTest, FragmentsGoIdleAfterTheirLifetimeAndTheNextBreakReusesThem) {
    Start();
    Play();
    ball().gameObject().SetActive(false);  // it breaks no pads of its own meanwhile
    auto piecesNamed = [](const HelixPad& pad, const std::string& name) {
        return static_cast<int>(std::count_if(pad.pieces.begin(), pad.pieces.end(),
                                              [&](const auto& piece) { return piece && piece->name() == name; }));
    };
    const int first = piecesNamed(pad(0), "Safe45");
    ASSERT_GT(first, 0);
    rule<BreakingPad>().Do(&pad(0));
    std::vector<Engine::WeakRef<Engine::GameObject>> fragments;
    for (Engine::GameObject* root : scene().roots()) {
        if (root->name() == "Safe45" && root->activeSelf()) fragments.emplace_back(*root);
    }
    ASSERT_EQ(static_cast<int>(fragments.size()), first);
    const int lifetime = static_cast<int>(config().helixPiece.lifetime * 60);
    RunFrames(lifetime / 2);  // opaque still
    for (const auto& fragment : fragments) EXPECT_TRUE(fragment->activeSelf());
    RunFrames(lifetime / 2 - 3);
    for (const auto& fragment : fragments) {
        bool shown = false;
        for (Engine::Transform* part : fragment->transform().children()) shown = shown || part->gameObject().activeSelf();
        EXPECT_EQ(fragment->activeSelf(), shown) << "idle only once nothing of it shows";
    }
    RunFrames(6);
    for (const auto& fragment : fragments) {
        ASSERT_TRUE(fragment);
        EXPECT_FALSE(fragment->activeSelf());
    }

    // Only idle copies are handed out again.
    const int second = piecesNamed(pad(0), "Safe45");
    const int made = ObjectsNamed("Safe45");
    int idle = 0;
    for (Engine::GameObject* root : scene().roots()) idle += root->name() == "Safe45" && !root->activeSelf();
    rule<BreakingPad>().Do(&pad(0));
    const int reused = static_cast<int>(std::count_if(fragments.begin(), fragments.end(), [](const auto& f) { return f->activeSelf(); }));
    EXPECT_EQ(reused, std::min(first, second));
    EXPECT_EQ(ObjectsNamed("Safe45") - made, std::max(0, second - idle));
    Step();
    for (const auto& fragment : fragments) {
        if (!fragment->activeSelf()) continue;
        for (Engine::Transform* part : fragment->transform().children()) {
            EXPECT_TRUE(part->gameObject().activeSelf()) << "a part hidden by its last fade shows again";
            EXPECT_GT(part->localScale().x, 0.99f) << "a part shrunk by its last fade is whole again";
            const auto* renderer = part->gameObject().GetComponent<Engine::Renderer>();
            ASSERT_TRUE(renderer != nullptr && renderer->material());
            EXPECT_GT(renderer->material()->color().a, 0.99f) << "opaque again";
        }
    }
}

TEST_F(PadAndBallTest, FragmentsOfManyPadsFadeUnderTheScenesOneCap) {
    Start();
    Play();
    for (int i = 0; i < 6; ++i) {
        rule<BreakingPad>().Do(&pad(0));
        Step();
    }
    const auto budget = session().scene()->Resolve<Engine::FadeBudget>();
    const auto fading = scene().FindObjectsOfType<Engine::FadeOut>();
    ASSERT_GT(static_cast<int>(fading.size()), budget->cap());
    EXPECT_EQ(budget->liveCount(), budget->cap());  // the rest, oldest first, fade early
    // Oldest first: no fragment still live is older than one told to leave.
    float oldestLive = 0.0f, youngestRetiring = 1e9f;
    for (const Engine::FadeOut* fade : fading) {
        if (fade->retiring()) {
            youngestRetiring = std::min(youngestRetiring, fade->age());
        } else {
            oldestLive = std::max(oldestLive, fade->age());
        }
    }
    EXPECT_LE(oldestLive, youngestRetiring);
    EXPECT_LT(youngestRetiring, 1e9f);
}

TEST_F(PadAndBallTest, AfterDeathNoFurtherContactIsResolved) {
    Start();
    Play();
    ball().collisionCollector.CollideDeathPiece();
    Step();
    EXPECT_EQ(world().result(), Main::Game::GameResult::Failed);
    EXPECT_FALSE(ball().enabled());
    const int score = world().score();
    ball().collisionCollector.TriggerPassZone(&pad(0));
    RunFrames(3);
    EXPECT_EQ(world().score(), score);
}

}  // namespace
}  // namespace GameTesting
