// The attract mode hands the game over at the first deliberate input of a person, never at the
// autopilot's own input or a nudged mouse.
#include "app/details/AttractMode.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"

namespace {

using Main::App::Details::AttractMode;

class AttractModeTest : public ::testing::Test {
protected:
    AttractModeTest() {
        input.AddSource(pilot);
        input.AddSource(person);
    }
    Engine::Input input;
    Engine::SyntheticInput pilot;
    Engine::SyntheticInput person;
    int handOvers = 0;
    AttractMode attract{input, pilot, [this] { ++handOvers; }};
};

TEST_F(AttractModeTest, ThePilotsPressesAndAMovedMouseKeepTheDemoGoing) {
    pilot.PointerDown({10, 10});
    pilot.TapKey(Engine::KeyCode::Space);
    person.PointerMove({300, 200});
    person.Scroll({0, 0});
    input.Update();
    input.Update();
    EXPECT_EQ(handOvers, 0);
    EXPECT_FALSE(attract.handedOver());
}

TEST_F(AttractModeTest, APersonsFirstPressHandsOverOnce) {
    for (auto press : {+[](Engine::SyntheticInput& s) { s.PointerDown({5, 5}); },
                       +[](Engine::SyntheticInput& s) { s.KeyDown(Engine::KeyCode::A); },
                       +[](Engine::SyntheticInput& s) { s.TouchDown(0, {5, 5}); }}) {
        Engine::Input fresh;
        Engine::SyntheticInput autopilot;
        Engine::SyntheticInput someone;
        fresh.AddSource(autopilot);
        fresh.AddSource(someone);
        int calls = 0;
        AttractMode watching(fresh, autopilot, [&calls] { ++calls; });
        press(someone);
        someone.NextFrame();
        press(someone);
        fresh.Update();
        fresh.Update();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(watching.handedOver());
    }
}

}  // namespace
