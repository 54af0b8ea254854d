// The ads service over the ads SDK. Start with `ShowVideo`: a placement that is not ready
// reports `NotReady` before the call returns; otherwise the SDK's outcome arrives later.
#pragma once

#include "engine/platform/IAdsSdk.h"
#include "framework/ads/AdsSetting.h"
#include "framework/ads/IAdsService.h"

namespace Quor::Ads::Details {

class AdsService final : public IAdsService {
public:
    /// Over the program's ads SDK (on a desktop, `Engine::DesktopAdsSdk::Platform()`).
    explicit AdsService(AdsSetting setting);
    AdsService(AdsSetting setting, Engine::IAdsSdk& sdk);

    const std::function<void()>& onCloseInterstitial() const override {
        return onCloseInterstitial_;
    }
    void onCloseInterstitial_set(std::function<void()> callback) override {
        onCloseInterstitial_ = std::move(callback);
    }

    /// Starts the SDK with `gameId`.
    void Initialize() override;
    /// Does nothing.
    void ShowBanner(bool show) override;
    /// Does nothing and never calls `callback`.
    void ShowInterstitial(std::function<void()> callback) override;
    [[nodiscard]] VideoRequest ShowVideo(std::string_view placementId,
                                         std::function<void(AdsResult)> callback) override;

    const AdsSetting& setting() const { return setting_; }

    /// The service's outcome for an outcome of the SDK.
    static AdsResult FromSdk(Engine::AdsShowResult result);

private:
    AdsSetting setting_;
    Engine::IAdsSdk& sdk_;
    std::function<void()> onCloseInterstitial_;
};

}  // namespace Quor::Ads::Details
