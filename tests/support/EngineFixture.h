// The fixture of every engine-level test: an engine on a fed clock and a fresh data folder
// (its stored settings live there).
// Start with `scene().CreateGameObject(...)`, then `Step()` or `RunFrames(n)` and read what happened.
//
//   class MyTest : public Testing::EngineFixture {};
//   TEST_F(MyTest, Spins) {
//       auto& spinner = scene().CreateGameObject("s").AddComponent<Spinner>();
//       RunFrames(3);
//       EXPECT_EQ(spinner.turns, 3);
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/EngineConfig.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "tests/support/TempDir.h"

namespace Testing {

class EngineFixture : public ::testing::Test {
protected:
    Engine::Runtime& runtime() { return *runtime_; }
    Engine::Scene& scene() { return runtime_->scene(); }
    const Engine::Time& time() const { return runtime_->time(); }
    /// A fresh, empty folder for stored settings and other files, removed after the test.
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    /// The engine's stored settings, kept in `dataDir()`.
    Engine::StoredSettings& settings() { return runtime_->settings(); }

    /// One frame of `seconds` on the fed clock.
    void Step(float seconds = Engine::Config::kDefaultFedFrameSeconds) { runtime_->Step(seconds); }
    void RunFrames(int frames, float seconds = Engine::Config::kDefaultFedFrameSeconds) {
        runtime_->RunFrames(frames, seconds);
    }

    /// The engine shuts down here, before the test's own members go, so destruction callbacks
    /// may still write into them.
    void TearDown() override { runtime_.reset(); }

private:
    TempDir dataDir_;
    std::unique_ptr<Engine::Runtime> runtime_ =
        std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{dataDir_.path()});
};

}  // namespace Testing
