// Deaths a person can see coming: when a ball that drops through a gap would land on a deadly
// piece of the pad below, a person must be able to turn it off in time: after a reaction, at a
// person's drag speed, before the ball lands. Checked for every level over every pair of pads
// its records can stack and every turn between them its records allow, reading the pads as the
// pilots read the screen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "framework/info/IInfoService.h"
#include "game/details/HelixPad.h"
#include "game/details/PadRotator.h"
#include "game/details/HelixPoll.h"
#include "game/details/PilotLimits.h"
#include "game/details/Rules.h"
#include "game/details/TowerSight.h"
#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"
#include "tests/game/GameSceneFixture.h"

namespace GameTesting {
namespace {

using Main::Game::Details::HelixPad;
using Main::Game::Details::PadRotator;
using Main::Game::Details::PilotLimits;
using Main::Game::Details::RotatingPoll;
using Main::Game::Details::TowerSight;

int Degree(float angle) { return ((static_cast<int>(std::lround(angle)) % 360) + 360) % 360; }

// A pad template as the ball meets it: the arcs of its gaps, and for every landing angle round
// it (whole degrees in its own frame) the least turn that takes the ball off deadly pieces.
struct PadShape {
    std::vector<TowerSight::Arc> gaps;
    std::array<float, 360> escape{};
    float swing = 0;     ///< degrees it swings by itself
    bool spins = false;  ///< turns round by itself: any turn against its neighbours
};

class ForeseeableDeathTest : public GameSceneFixture {
protected:
    const PadShape& Shape(const std::string& prefab) {
        auto found = shapes_.find(prefab);
        if (found != shapes_.end()) return found->second;
        auto factory = session().scene()->Resolve<HelixPad::Factory>();
        HelixPad* pad = factory->Create(prefab, glm::vec3(0.0f, -50.0f, 0.0f), 0.0f, 0);
        PadShape shape;
        TowerSight sight;
        sight.pieces = TowerSight::ArcsOf(*pad);
        sight.ballMargin = ballMargin_;
        for (const auto& arc : sight.pieces) {
            if (arc.kind == TowerSight::Kind::Gap) shape.gaps.push_back(arc);
        }
        for (int angle = 0; angle < 360; ++angle) {
            sight.ballAngle = static_cast<float>(angle);
            float escape = 0;
            while (escape <= 180 && sight.LandingAfter(escape) == TowerSight::Kind::Deadly &&
                   sight.LandingAfter(-escape) == TowerSight::Kind::Deadly) {
                escape += 1;
            }
            shape.escape[static_cast<std::size_t>(angle)] = escape;
        }
        if (const auto* rotator = pad->GetComponent<PadRotator>()) {
            shape.spins = !rotator->pingpong && rotator->degree != 0;
            shape.swing = rotator->pingpong ? std::abs(rotator->degree) : 0;
        }
        pad->gameObject().scene().Destroy(pad->gameObject());
        return shapes_.emplace(prefab, std::move(shape)).first->second;
    }

    // The largest turn off a deadly landing the pair asks for, over where the ball can drop
    // through `upper`'s gaps and every turn of `lower` against it from `low` to `high`, widened
    // by the pads' own swings (any turn when one spins).
    static float WorstEscape(const PadShape& upper, const PadShape& lower, float low, float high, std::string& where) {
        const float swings = upper.swing + lower.swing;
        const bool anyTurn = upper.spins || lower.spins || high - low + 2 * swings >= 360;
        const int from = anyTurn ? -180 : static_cast<int>(std::floor(low - swings));
        const int to = anyTurn ? 180 : static_cast<int>(std::ceil(high + swings));
        float worst = 0;
        for (const auto& gap : upper.gaps) {
            for (int through = static_cast<int>(-gap.half); through <= static_cast<int>(gap.half); ++through) {
                const float ball = gap.middle + static_cast<float>(through);
                for (int turn = from; turn <= to; ++turn) {
                    const float escape = lower.escape[static_cast<std::size_t>(Degree(ball - static_cast<float>(turn)))];
                    if (escape > worst) {
                        worst = escape;
                        where = fmt::format("the ball {0:.0f} degrees round the upper pad, the lower turned {1}", ball, turn);
                    }
                }
            }
        }
        return worst;
    }

    float ballMargin_ = 0;
    std::map<std::string, PadShape> shapes_;
};

TEST_F(ForeseeableDeathTest, EveryDeadlyLandingAfterADropLeavesAPersonTimeToTurnOffIt) {
    Start();
    const auto& settings = config();
    const float distance = std::hypot(settings.helix.startOffset.x, settings.helix.startOffset.z);
    ballMargin_ = glm::degrees(std::asin(0.45f / distance));
    // The shortest fall between pads: the ball at its top speed all the way, less a pad's depth.
    const float fall = (settings.helix.height - 0.62f) / settings.ball.maxSpeed;
    const PilotLimits person = PilotLimits::Person();
    const float allowed = person.dragWidthsPerSecond * settings.rotateSpeed * (fall - person.reactionSeconds);
    // The level's first pad, and its turn, as the tower places them.
    const HelixPad& firstPad = *world().helixPoll()->pads().front().get();
    const std::string first = firstPad.gameObject().name();
    const float firstTurn = RotatingPoll::YawOf(firstPad.transform());
    auto infos = session().app().Resolve<Quor::Info::IInfoService>();
    const auto levels = infos->GetAllInfos<Main::Info::HelixLevelInfo>();
    ASSERT_GE(levels.size(), 60u);
    // One row per level: its worst landing against what a person can turn in the fall.
    std::string table = fmt::format("fall {0:.3f} s, a person turns {1:.0f} degrees in it after reacting\n", fall, allowed);
    bool holds = true;
    float worstOfAll = 0;
    for (const auto& level : levels) {
        // The level's first pad stands over the first drawn one; every drawn pad may stand over
        // any other.
        std::vector<std::string> drawn;
        for (const auto& info : infos->GetInfos<Main::Info::HelixPadInfo>(level->pad_id)) {
            if (info->GetRarity(0) > 0) drawn.push_back(info->prefab);
        }
        std::vector<std::string> uppers = drawn;
        uppers.push_back(first);
        float worst = 0;
        std::string where = "no deadly landing";
        const float half = level->pad_degree / 2;
        for (const auto& upper : uppers) {
            for (const auto& lower : drawn) {
                // Each drawn pad is turned within half the level's width either way; the first
                // pad stands at its own turn.
                const float low = upper == first ? -half - firstTurn : -2 * half;
                const float high = upper == first ? half - firstTurn : 2 * half;
                std::string at;
                const float escape = WorstEscape(Shape(upper), Shape(lower), low, high, at);
                if (escape > worst) {
                    worst = escape;
                    where = fmt::format("{0} over {1}, {2}", upper, lower, at);
                }
            }
        }
        worstOfAll = std::max(worstOfAll, worst);
        const bool fits = worst <= allowed;
        holds = holds && fits;
        table += fmt::format("level {0:2}: worst turn off a deadly landing {1:3.0f} degrees {2} ({3})\n", level->id.ToString(),
                             worst, fits ? "fits" : "DOES NOT FIT", where);
    }
    EXPECT_TRUE(holds) << table;
    // Drops onto deadly pieces do happen (the check above has something to hold), and need
    // more than the ball's own width to escape.
    EXPECT_GT(worstOfAll, 2 * ballMargin_) << table;
}

}  // namespace
}  // namespace GameTesting
