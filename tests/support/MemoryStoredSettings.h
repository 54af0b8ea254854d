// Test helper: stored settings held in memory, counting how often they were saved.
//
//   Testing::MemoryStoredSettings settings;
//   settings.SetInt("useSFX", 2);
//   EXPECT_EQ(settings.saves, 0);
#pragma once

#include <map>
#include <string>
#include <variant>

#include "framework/platform/IStoredSettings.h"

namespace Testing {

class MemoryStoredSettings final : public Quor::Platform::IStoredSettings {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void Save() override;

    std::map<std::string, std::variant<std::int32_t, float>, std::less<>> values;
    int saves = 0;
    /// The values as they were at the last `Save`.
    std::map<std::string, std::variant<std::int32_t, float>, std::less<>> saved;
};

}  // namespace Testing
