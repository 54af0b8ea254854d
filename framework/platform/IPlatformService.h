// The platform service: sign-in, achievements and leaderboards. Start with `Authenticate`;
// `Details::LocalPlatformService` works without any online service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/RankPlayer.h"

namespace Quor::Platform {

// Abstracts sign-in, achievements and leaderboards behind one interface, so callers need not know
// which service answers. Most outcomes arrive through callbacks, whose first argument is success;
// the sign-in and unlocked states are returned directly. Achievements and leaderboards are picked
// by string id, passed as a view that the caller must keep valid during the call.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;

    virtual bool Authenticated() const = 0;
    virtual void Activate() = 0;
    /// `callback(success, message)`.
    virtual void Authenticate(std::function<void(bool, const std::string&)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void UnlockAchievement(std::string_view id, std::function<void(bool)> callback) = 0;
    // An implementation may ignore the steps: LocalPlatformService unlocks on the first call.
    virtual void IncrementAchievement(std::string_view id, std::int32_t steps,
                                      std::function<void(bool)> callback) = 0;
    virtual bool IsAchievementUnlocked(std::string_view id) = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // Do not wait on this callback, as LocalPlatformService never calls it.
    virtual void ReportScore(std::string_view id, std::int64_t score,
                             std::function<void(bool)> callback) = 0;
    virtual void SelectNextRanker(std::string_view id,
                                  std::function<void(bool, const RankPlayer&)> callback) = 0;
    virtual void GetNextRankers(
        std::string_view id,
        std::function<void(bool, const std::vector<RankPlayer>&)> callback) = 0;
};

}  // namespace Quor::Platform
