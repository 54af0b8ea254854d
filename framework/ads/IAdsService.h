// The ads service: rewarded videos (the result screen's "video" placement), banners and
// interstitials. Start with `ShowVideo` and keep the `VideoRequest` it returns. The
// implementations are `Details::AdsService` over the ads SDK and `Details::LocalAdsService`,
// which needs none.
#pragma once

#include <functional>
#include <string_view>

#include "framework/ads/AdsResult.h"
#include "framework/ads/VideoRequest.h"

namespace Quor::Ads {

class IAdsService {
public:
    virtual ~IAdsService() = default;

    /// Called when an interstitial closes.
    virtual const std::function<void()>& onCloseInterstitial() const = 0;
    virtual void onCloseInterstitial_set(std::function<void()> callback) = 0;

    /// Starts the SDK.
    virtual void Initialize() = 0;
    virtual void ShowBanner(bool show) = 0;
    virtual void ShowInterstitial(std::function<void()> callback) = 0;
    /// Shows a rewarded video of `placementId` and reports how it ended through `callback`,
    /// exactly once, unless the returned request is cancelled or dropped first. Throws
    /// std::invalid_argument ("callback") for an empty callback.
    [[nodiscard]] virtual VideoRequest ShowVideo(std::string_view placementId,
                                                 std::function<void(AdsResult)> callback) = 0;
};

}  // namespace Quor::Ads
