/*
 * Feeds frame times to a TickControl and records which signals fire, in what order and with what
 * dt. Update adds each frame to an accumulator and works it off in sub-steps; the rate signals
 * fire every one, two, three or four sub-steps, and the remainder is carried over. The first call
 * only stores its time. The fixed and post signals are not fired by Update.
 */
#include "framework/base/TickControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Quor::Base::TickControl;
constexpr float S = TickControl::SubStep;

struct Event {
    std::string signal;
    float dt;
    // The dt values are compared exactly, so a rate signal must pass the very multiple of the
    // sub-step, not a sum with rounding errors.
    friend bool operator==(const Event&, const Event&) = default;
};

// Records every firing of every signal of one TickControl.
class TickControlTest : public ::testing::Test {
protected:
    void SetUp() override { Listen(tick, events); }

    // The listeners keep a reference to the vector, so it must stay alive as long as the control
    // can fire.
    static void Listen(TickControl& control, std::vector<Event>& into) {
        const std::pair<const char*, TickControl::TickSignal*> all[] = {
            {"pre", &control.sigPre},   {"60", &control.sig60hz},   {"30", &control.sig30hz},
            {"20", &control.sig20hz},   {"15", &control.sig15hz},   {"fixed", &control.sigFixed},
            {"post", &control.sigPost}};
        for (auto [name, signal] : all) {
            signal->Add([&into, name = std::string(name)](float dt) { into.push_back({name, dt}); });
        }
    }

    int CountOf(const std::string& name) const {
        int n = 0;
        for (const Event& e : events) {
            n += e.signal == name ? 1 : 0;
        }
        return n;
    }

    TickControl tick;
    std::vector<Event> events;
};

// The second call has 0.01 + 0.03 = 0.04 s to spend. Two sub-steps fit, giving two 60 firings and
// one 30 firing, while pre gets the raw 0.03. The last two span counters stand at 2 because their
// signals need three and four sub-steps.
TEST_F(TickControlTest, FirstFrameOnlyPrimesAndSecondFiresWhatTheSummedTimeAllows) {
    tick.Update(0.01f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(tick.timeacc(), 0.01f);

    tick.Update(0.03f);  // 0.04 s in all: two sub-steps
    EXPECT_EQ(events, (std::vector<Event>{{"pre", 0.03f}, {"60", S}, {"60", S}, {"30", 2 * S}}));
    EXPECT_NEAR(tick.timeacc(), 0.04f - 2 * S, 1e-6f);
    EXPECT_EQ(tick.spans(), (std::array<unsigned, 4>{0, 0, 2, 2}));
}

TEST_F(TickControlTest, RateSignalsGetTheirNominalPeriod) {
    tick.Update(0);
    // The extra 0.001 keeps float rounding from losing the fourth sub-step. Four sub-steps give 4,
    // 2, 1 and 1 firings.
    tick.Update(4 * S + 0.001f);
    EXPECT_EQ(CountOf("60"), 4);
    const std::map<std::string, float> periods{{"60", S}, {"30", 2 * S}, {"20", 3 * S}, {"15", 4 * S}};
    for (const Event& e : events) {
        if (periods.contains(e.signal)) {
            EXPECT_EQ(e.dt, periods.at(e.signal)) << e.signal;
        }
    }
    EXPECT_EQ(CountOf("30"), 2);
    EXPECT_EQ(CountOf("20"), 1);
    EXPECT_EQ(CountOf("15"), 1);
    EXPECT_EQ(CountOf("fixed") + CountOf("post"), 0);  // only the owner fires those
}

TEST_F(TickControlTest, SteadySixtiethFramesGiveAnEvenCadenceEveryFrame) {
    tick.Update(1.0f / 60.0f);
    // These two frames are left out of the count: the first only primes, and the second works off
    // the time of both.
    tick.Update(1.0f / 60.0f);
    std::vector<std::vector<int>> firedFrames(4);  // per rate: frame numbers it fired in
    const char* rates[] = {"60", "30", "20", "15"};
    for (int frame = 0; frame < 24; ++frame) {
        events.clear();
        tick.Update(1.0f / 60.0f);
        ASSERT_EQ(CountOf("pre"), 1) << "frame " << frame;
        ASSERT_EQ(CountOf("60"), 1) << "frame " << frame;
        for (int r = 0; r < 4; ++r) {
            if (CountOf(rates[r]) > 0) {
                firedFrames[r].push_back(frame);
            }
        }
    }
    for (int r = 1; r < 4; ++r) {
        // Index 1 is the 30 signal with a period of 2 frames and 12 firings in 24 frames; index 3
        // is the 15 signal with a period of 4 and 6 firings. Index 0 was already checked in every
        // frame.
        const int period = r + 1;
        ASSERT_EQ(firedFrames[r].size(), static_cast<std::size_t>(24 / period)) << rates[r];
        for (std::size_t i = 1; i < firedFrames[r].size(); ++i) {
            EXPECT_EQ(firedFrames[r][i] - firedFrames[r][i - 1], period) << rates[r];
        }
    }
}

TEST_F(TickControlTest, HitchCountsAsOneNormalFrame) {
    TickControl normal;
    std::vector<Event> normalEvents;
    Listen(normal, normalEvents);
    const float frames[] = {0.01f, 0.3f, 0.02f, 5.0f, 0.3f, 0.004f};
    for (float dt : frames) {
        tick.Update(dt);
        // A frame above MaxFrameTime counts as 1/60 s and is not cut to the limit. The second
        // control gets that value directly, and both must match exactly, including the dt passed
        // to pre.
        normal.Update(dt > TickControl::MaxFrameTime ? 1.0f / 60.0f : dt);
    }
    EXPECT_EQ(events, normalEvents);
    EXPECT_EQ(tick.timeacc(), normal.timeacc());
}

// The sum of 0.002 s is less than one sub-step, so it just stays in the accumulator.
TEST_F(TickControlTest, FrameShorterThanTheRemainingFractionFiresOnlyPre) {
    tick.Update(0.001f);
    tick.Update(0.001f);
    EXPECT_EQ(events, (std::vector<Event>{{"pre", 0.001f}}));
    EXPECT_NEAR(tick.timeacc(), 0.002f, 1e-7f);
}

TEST_F(TickControlTest, RefusesNegativeAndNaNFrameTimes) {
    tick.Update(0.1f);
    // NaN compares false with everything, so a plain test for less than zero would let it through.
    // The refusal must come before any change: no pre event and the accumulator still at 0.1.
    for (float bad : {-0.01f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(tick.Update(bad), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(tick.timeacc(), 0.1f);
}

}  // namespace
