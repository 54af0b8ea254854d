/*
 * Ties a callback to one phase of the frame through an owning handle and checks how that tie ends:
 * by removal, or with the engine itself.
 */
#include "engine/core/FrameHook.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FrameHook, CallsEachFrameUntilItsOwnerLetsGo) {
    Engine::Runtime engine;
    int calls = 0;
    std::optional<Engine::FrameHook> hook(std::in_place, engine, Engine::FramePhase::FrameEnd, [&] { ++calls; });
    engine.RunFrames(2);
    EXPECT_EQ(calls, 2);

    // Ownership passes to the new hook. If the emptied one still held the registration, the reset
    // would cancel the callback and calls would stay at 2.
    Engine::FrameHook moved = std::move(*hook);
    hook.reset();
    engine.RunFrames(1);
    EXPECT_EQ(calls, 3) << "the moved-to hook still runs after the moved-from one goes";

    moved.Remove();
    engine.RunFrames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(moved.runtime(), nullptr);
}

TEST(FrameHook, OutlivingTheEngineIsHarmless) {
    auto engine = std::make_unique<Engine::Runtime>();
    Engine::FrameHook hook(*engine, Engine::FramePhase::Render, [] {});
    EXPECT_EQ(hook.runtime(), engine.get());
    engine.reset();
    EXPECT_EQ(hook.runtime(), nullptr);
    hook.Remove();  // must not reach into the ended engine
}

}  // namespace
