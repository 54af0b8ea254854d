// The bounce's rumble as the device receives it: one shaped waveform for each pulse asked.
#include "game/details/feel/ShapedRumble.h"

#include <gtest/gtest.h>

#include "tests/game/GameSceneFixture.h"

namespace {

TEST(ShapedRumble, APulseBecomesAHitThatDiesAwayAndOtherCallsPassThrough) {
    auto device = std::make_shared<GameTesting::RecordingHandHeld>();
    Main::Game::Details::ShapedRumble rumble(device);

    rumble.Vibrate(0.02f, 120);
    ASSERT_EQ(device->waveforms.size(), 1u);
    EXPECT_TRUE(device->pulses.empty()) << "a flat pulse reached the device";
    EXPECT_EQ(device->waveforms[0].first, (std::vector<std::int64_t>{8, 10, 14}));
    EXPECT_EQ(device->waveforms[0].second, (std::vector<std::int32_t>{120, 66, 30}));

    // Strength stays within what the device takes; a tiny pulse keeps every step.
    rumble.Vibrate(0.001f, 255);
    rumble.Vibrate(0.02f, 1);
    EXPECT_EQ(device->waveforms[1].first, (std::vector<std::int64_t>{1, 1, 1}));
    EXPECT_EQ(device->waveforms[1].second, (std::vector<std::int32_t>{255, 140, 64}));
    EXPECT_EQ(device->waveforms[2].second, (std::vector<std::int32_t>{1, 1, 1}));

    rumble.Vibrate(0.05f);
    rumble.Vibrate();
    EXPECT_EQ(device->pulses.size(), 2u);
}

}  // namespace
