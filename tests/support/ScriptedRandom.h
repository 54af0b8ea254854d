// Test helper: an IRandom that answers from a script of uniform values in [0, 1) and counts
// its draws, so a test can choose each draw and see how many were made.
//
//   Testing::ScriptedRandom rng{0.25, 0.9};
//   Subject(&rng);
//   EXPECT_EQ(rng.draws(), 2);
#pragma once

#include "framework/utils/IRandom.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

namespace Testing {

/// Each draw consumes one scripted u; integer draws give low + trunc(u * (high - low)).
/// Running out of script throws, so an unexpected extra draw fails the test.
class ScriptedRandom final : public Quor::Utils::IRandom {
public:
    ScriptedRandom(std::initializer_list<double> script) : _script(script) {}

    int draws() const { return _draws; }
    bool exhausted() const { return _script.empty(); }

    float Next() override { return static_cast<float>(Take()); }
    double NextDouble() override { return Take(); }
    std::int32_t Next(std::int32_t size) override {
        return static_cast<std::int32_t>(Take() * size);
    }
    std::int32_t Next(std::int32_t low, std::int32_t high) override {
        return low + static_cast<std::int32_t>(Take() * (static_cast<double>(high) - low));
    }
    std::uint32_t Next(std::uint32_t size) override {
        return static_cast<std::uint32_t>(Take() * size);
    }
    std::uint32_t Next(std::uint32_t low, std::uint32_t high) override {
        return low + static_cast<std::uint32_t>(Take() * (high - low));
    }

private:
    double Take() {
        if (_script.empty()) {
            throw std::logic_error("ScriptedRandom: more draws than scripted");
        }
        const double u = _script.front();
        _script.pop_front();
        ++_draws;
        return u;
    }

    std::deque<double> _script;
    int _draws = 0;
};

}  // namespace Testing
