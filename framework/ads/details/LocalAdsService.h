// An ads service that needs no SDK: nothing is shown, and every callback is called at once.
// Start with `ShowVideo`, which reports `Finished` before it returns.
#pragma once

#include "framework/ads/AdsSetting.h"
#include "framework/ads/IAdsService.h"

namespace Quor::Ads::Details {

class LocalAdsService final : public IAdsService {
public:
    /// The setting is not used.
    explicit LocalAdsService(const AdsSetting& setting = {});

    const std::function<void()>& onCloseInterstitial() const override {
        return onCloseInterstitial_;
    }
    void onCloseInterstitial_set(std::function<void()> callback) override {
        onCloseInterstitial_ = std::move(callback);
    }

    void Initialize() override {}
    void ShowBanner(bool) override {}
    /// Calls `callback` at once.
    void ShowInterstitial(std::function<void()> callback) override;
    /// Calls `callback(Finished)` at once: with no video to watch, the reward is simply given,
    /// so a caller waiting for the outcome goes on.
    [[nodiscard]] VideoRequest ShowVideo(std::string_view placementId,
                                         std::function<void(AdsResult)> callback) override;

private:
    std::function<void()> onCloseInterstitial_;
};

}  // namespace Quor::Ads::Details
