// A platform service without any online service: it logs what it is asked (tag "Platform"),
// keeps achievement flags in the stored settings and answers with fixed sample rankings.
// Start with `UnlockAchievement`.
#pragma once

#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "framework/platform/IPlatformService.h"

namespace Quor::Platform::Details {

class LocalPlatformService final : public IPlatformService {
public:
    /// Keeps the achievement flags in `settings` (by default those of the running engine).
    explicit LocalPlatformService(
        Engine::StoredSettings& settings = Engine::Runtime::Current().settings());

    /// Always true.
    bool Authenticated() const override { return true; }
    void Activate() override;
    /// Calls `callback(true, "")` at once.
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    void ShowAchievementsUI() override;
    /// Stores 1 under `id` when it holds 0 or nothing (not saved), then calls `callback(true)`.
    void UnlockAchievement(std::string_view id, std::function<void(bool)> callback) override;
    /// As `UnlockAchievement`; `steps` is not used.
    void IncrementAchievement(std::string_view id, std::int32_t steps,
                              std::function<void(bool)> callback) override;
    bool IsAchievementUnlocked(std::string_view id) override;
    /// Deletes the stored flag of every id in `achievements`.
    void ResetAchievements() override;
    void ShowLeaderboardUI() override;
    /// Logs the score; the callback is not called.
    void ReportScore(std::string_view id, std::int64_t score,
                     std::function<void(bool)> callback) override;
    /// Answers the sample entry ("1", "Tester", rank 1, score 109).
    void SelectNextRanker(std::string_view id,
                          std::function<void(bool, const RankPlayer&)> callback) override;
    /// Answers two sample entries, scores 10 and 3.
    void GetNextRankers(
        std::string_view id,
        std::function<void(bool, const std::vector<RankPlayer>&)> callback) override;

    /// Achievement ids to their texts; nothing fills it yet.
    const std::map<std::string, std::string>& achievements() const { return achievements_; }

private:
    Engine::StoredSettings& settings_;
    std::map<std::string, std::string> achievements_;
};

}  // namespace Quor::Platform::Details
