/*
 * Stands in for an online service by answering from local state within the call itself.
 * Achievement flags go through the settings reference, where UnlockAchievement writes what
 * IsAchievementUnlocked reads; the other requests are logged or answered with constants.
 */
#include "framework/platform/details/LocalPlatformService.h"

#include "engine/log/Log.h"

namespace Quor::Platform::Details {

// Only a reference is kept, so the settings must outlive this service.
LocalPlatformService::LocalPlatformService(Engine::StoredSettings& settings)
    : settings_(settings) {}

void LocalPlatformService::Activate() {
    Engine::Log::Info("Platform", "Activate");
}

void LocalPlatformService::Authenticate(std::function<void(bool, const std::string&)> callback) {
    // Calling an empty std::function would throw, so a caller may pass none. Otherwise the
    // callback runs before this method returns.
    if (callback) {
        callback(true, std::string());
    }
}

void LocalPlatformService::ShowAchievementsUI() {
    Engine::Log::Info("Platform", "ShowAchievementsUI");
}

void LocalPlatformService::UnlockAchievement(std::string_view id,
                                             std::function<void(bool)> callback) {
    // The id itself is the settings key, with no prefix, so it must not clash with another
    // setting. A nonzero value already there is left as it is.
    if (settings_.GetInt(id, 0) == 0) {
        settings_.SetInt(id, 1);
    }
    if (callback) {
        callback(true);
    }
}

void LocalPlatformService::IncrementAchievement(std::string_view id, std::int32_t,
                                                std::function<void(bool)> callback) {
    // A single increment of whatever size unlocks the achievement.
    UnlockAchievement(id, std::move(callback));
}

bool LocalPlatformService::IsAchievementUnlocked(std::string_view id) {
    // Any nonzero value counts as unlocked, not just 1.
    return settings_.GetInt(id, 0) != 0;
}

void LocalPlatformService::ResetAchievements() {
    for (const auto& [id, text] : achievements_) {
        settings_.DeleteKey(id);
    }
}

void LocalPlatformService::ShowLeaderboardUI() {
    Engine::Log::Info("Platform", "ShowLeaderboardUI");
}

void LocalPlatformService::ReportScore(std::string_view, std::int64_t score,
                                       std::function<void(bool)>) {
    Engine::Log::Info("Platform", "ReportScore: {0}", score);
}

void LocalPlatformService::SelectNextRanker(std::string_view,
                                            std::function<void(bool, const RankPlayer&)> callback) {
    if (callback) {
        callback(true, RankPlayer{"1", "Tester", 1, 109});
    }
}

void LocalPlatformService::GetNextRankers(
    std::string_view, std::function<void(bool, const std::vector<RankPlayer>&)> callback) {
    if (callback) {
        // The list is a temporary that ends with the call, so a callback that needs it later must
        // copy it.
        callback(true, {RankPlayer{"1", "Tester", 1, 10}, RankPlayer{"1", "Tester", 1, 3}});
    }
}

}  // namespace Quor::Platform::Details
