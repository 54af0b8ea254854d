// Settings of the ads service. Start with `gameId`, the identifier the SDK is started with;
// the other fields are kept for an SDK that uses them.
#pragma once

#include <string>
#include <tuple>

#include "framework/ads/AdsPosition.h"
#include "framework/base/Fields.h"

namespace Quor::Ads {

struct AdsSetting {
    AdsPosition position = AdsPosition::Top;
    std::string bannerId;
    std::string interstitialId;
    std::string gameId;
    /// Not passed to the SDK: it is always started in its normal mode.
    bool testMode = false;

    static constexpr auto Fields() {
        return std::tuple{Base::Field("position", &AdsSetting::position),
                          Base::Field("bannerId", &AdsSetting::bannerId),
                          Base::Field("interstitialId", &AdsSetting::interstitialId),
                          Base::Field("gameId", &AdsSetting::gameId),
                          Base::Field("testMode", &AdsSetting::testMode)};
    }
};

}  // namespace Quor::Ads
