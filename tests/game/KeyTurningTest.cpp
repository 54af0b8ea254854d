// The turn the keyboard and a controller ask for: keys, the stick's dead zone and the shoulders
// giving one direction.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "game/details/KeyTurning.h"

namespace GameTesting {
namespace {

using Main::Game::Details::KeyTurning;

TEST(KeyTurningTest, KeysStickAndShouldersGiveOneDirection) {
    struct Case {
        const char* what;
        std::function<void(Engine::Input&)> feed;
        float direction;
    };
    const Case cases[] = {
        {"nothing", [](Engine::Input&) {}, 0.0f},
        {"Right", [](Engine::Input& in) { in.FeedKey(Engine::KeyCode::RightArrow, true); }, 1.0f},
        {"A", [](Engine::Input& in) { in.FeedKey(Engine::KeyCode::A, true); }, -1.0f},
        {"Left and D", [](Engine::Input& in) {
             in.FeedKey(Engine::KeyCode::LeftArrow, true);
             in.FeedKey(Engine::KeyCode::D, true);
         }, 0.0f},
        {"stick inside the dead zone", [](Engine::Input& in) { in.FeedControllerStick({0.2f, 0.9f}); }, 0.0f},
        {"stick half left", [](Engine::Input& in) { in.FeedControllerStick({-0.5f, 0.0f}); }, -0.5f},
        {"right shoulder", [](Engine::Input& in) { in.FeedControllerShoulder(true, true); }, 1.0f},
        {"shoulder and stick together", [](Engine::Input& in) {
             in.FeedControllerShoulder(true, true);
             in.FeedControllerStick({0.9f, 0.0f});
         }, 1.0f},
    };
    for (const Case& c : cases) {
        Engine::Input input;
        c.feed(input);
        EXPECT_FLOAT_EQ(KeyTurning::Direction(input), c.direction) << c.what;
    }
}

}  // namespace
}  // namespace GameTesting
