// Test helper: an Android bridge that answers an API level of the test's choice (or fails to
// read it) and records every call made on the Android side as text.
//
//   Testing::ScriptedAndroidBridge bridge(25);         // or std::nullopt: reading SDK_INT fails
//   Quor::AInput::Details::HandHeld handHeld(bridge);
//   handHeld.Vibrate(0.012f, 200);
//   EXPECT_EQ(bridge.calls.back(), "vibrator.vibrate(12L)");
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IAndroidBridge.h"

namespace Testing {

class ScriptedAndroidBridge final : public Engine::IAndroidBridge {
public:
    static constexpr std::int32_t kDefaultAmplitude = -1;

    explicit ScriptedAndroidBridge(std::optional<std::int32_t> sdkInt);

    std::shared_ptr<Engine::IAndroidObject> CurrentActivity() override;
    /// Throws for android.os.Build$VERSION when the API level is not scripted.
    std::shared_ptr<Engine::IAndroidObject> FindClass(std::string_view name) override;
    void Vibrate() override;

    /// Every call, as "object.method(args)": longs end in L, objects show as <name>.
    std::vector<std::string> calls;
    /// How often android.os.Build$VERSION was asked for.
    int versionLookups = 0;
    /// Class handles handed out, to see whether they were let go.
    std::vector<std::weak_ptr<Engine::IAndroidObject>> classes;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;

    /// Text of an argument or answer.
    static std::string Describe(const Engine::AndroidValue& value);

private:
    std::optional<std::int32_t> sdkInt_;
};

}  // namespace Testing
