// The bounce's rumble as a short waveform instead of one flat pulse: a hard hit that dies away
// over three steps. Wraps the device's vibration service; the rules still ask for their pulse
// (seconds, amplitude) and this shapes it. Start with `ShapedRumble(device)`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/platform/IHandHeld.h"

namespace Main::Game::Details {

class ShapedRumble final : public Quor::AInput::IHandHeld {
public:
    static constexpr int kSteps = 3;

    explicit ShapedRumble(std::shared_ptr<Quor::AInput::IHandHeld> device) : device_(std::move(device)) {}

    void Vibrate() override { device_->Vibrate(); }
    void Vibrate(float second) override { device_->Vibrate(second); }
    /// The pulse's length and strength as a waveform: full strength for 40 % of `second`, then
    /// 55 % strength for half of it, then 25 % for 70 % of it (a tail longer than the hit).
    void Vibrate(float second, std::int32_t amplitude) override;
    void Vibrate(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes) override {
        device_->Vibrate(timings, amplitudes);
    }

private:
    std::shared_ptr<Quor::AInput::IHandHeld> device_;
};

}  // namespace Main::Game::Details
