#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "game/details/SightQueue.h"

namespace {

using Main::Game::Details::SightQueue;
using Main::Game::Details::TowerSight;

// The queue against a plain deque, through the pilot's own pattern of use: look (sometimes
// seeing nothing), let go of the old sights, clear on a new level. 'l' looks and keeps, 'n'
// looks and sees nothing, 'p' lets go of the oldest, 'c' clears.
TEST(SightQueue, HoldsTheSightsInTheOrderTakenAsItsSlotsWrapAndGrow) {
    const std::string cases[] = {"lll", "llpllpllpllp", "llllppppllll", "lnlnlpnl", "lllcll", "lpppl"};
    for (const std::string& script : cases) {
        SightQueue queue;
        std::deque<float> expected;
        float time = 0;
        for (const char step : script) {
            switch (step) {
                case 'l':
                case 'n': {
                    TowerSight& slot = queue.Next();
                    slot.time = ++time;
                    slot.pieces.assign(static_cast<std::size_t>(time), TowerSight::Arc{TowerSight::Kind::Gap, time, 1});
                    if (step == 'l') {
                        queue.Commit();
                        expected.push_back(time);
                    }
                    break;
                }
                case 'p':
                    if (!expected.empty()) {
                        queue.PopFront();
                        expected.pop_front();
                    }
                    break;
                default:
                    queue.Clear();
                    expected.clear();
            }
            ASSERT_EQ(queue.size(), expected.size()) << script;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(queue[i].time, expected[i]) << script << " at " << i;
                EXPECT_EQ(queue[i].pieces.size(), static_cast<std::size_t>(expected[i])) << script << " at " << i;
            }
        }
    }
}

}  // namespace
