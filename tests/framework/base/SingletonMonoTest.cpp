/*
 * Follows a scene-bound singleton through creation, adoption, destruction and release, using a
 * test scene and a log recorder. Self() returns the known instance, else adopts one found in the
 * scene, else creates an object for it. Once the instance has been destroyed Self() returns null
 * until Release() is called.
 */
#include <gtest/gtest.h>

#include "framework/base/SingletonMono.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace Probe {
// The qualified name Probe::Keeper is part of the expected object name and log texts, so renaming
// the type or its namespace breaks them.
struct Keeper : Quor::Base::SingletonMono<Keeper> {
    int created = 0;
    void Awake() override { ++created; }
};
}  // namespace Probe

namespace {

using Probe::Keeper;

class SingletonMonoTest : public Testing::EngineFixture {};

TEST_F(SingletonMonoTest, FirstUseCreatesAnObjectNamedAfterTheTypeThenReusesIt) {
    Testing::LogRecorder log;
    Keeper* first = Keeper::Self();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "_Probe::Keeper");
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Singleton]Create an instance of Probe::Keeper"));
    EXPECT_EQ(log.Lines()[0].tag, "");
    log.Clear();
    EXPECT_EQ(Keeper::Self(), first);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(first->created, 1);
    EXPECT_TRUE(scene().SurvivesLoad(first->gameObject()));
}

TEST_F(SingletonMonoTest, AdoptsAnInstanceAlreadyInTheScene) {
    Keeper& placed = scene().CreateGameObject("PlacedKeeper").AddComponent<Keeper>();
    Testing::LogRecorder log;
    EXPECT_EQ(Keeper::Self(), &placed);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Singleton]Using instance already created: PlacedKeeper"));
    // A count of one shows that adopting the placed component did not create a second object.
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(SingletonMonoTest, AfterDestructionSelfRefusesUntilReleased) {
    Keeper* first = Keeper::Self();
    scene().DestroyImmediate(first->gameObject());
    Testing::LogRecorder log;
    EXPECT_EQ(Keeper::Self(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Singleton]'Probe::Keeper' already destroyed on application quit."));

    Keeper::Release();
    Keeper* second = Keeper::Self();
    ASSERT_NE(second, nullptr);
    // Released while alive: the deferred destruction does not block a new instance.
    Keeper::Release();
    // The released object is still in the scene until this step carries out its destruction.
    Step();
    EXPECT_EQ(scene().Find("_Probe::Keeper"), nullptr);
    EXPECT_NE(Keeper::Self(), nullptr);
}

}  // namespace
