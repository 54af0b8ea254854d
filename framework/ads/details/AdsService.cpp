#include "framework/ads/details/AdsService.h"

#include <stdexcept>

#include "engine/platform/DesktopAdsSdk.h"

namespace Quor::Ads::Details {

AdsService::AdsService(AdsSetting setting)
    : AdsService(std::move(setting), Engine::DesktopAdsSdk::Platform()) {}

AdsService::AdsService(AdsSetting setting, Engine::IAdsSdk& sdk)
    : setting_(std::move(setting)), sdk_(sdk) {}

void AdsService::Initialize() {
    sdk_.Initialize(setting_.gameId);
}

void AdsService::ShowBanner(bool) {}

void AdsService::ShowInterstitial(std::function<void()>) {}

void AdsService::ShowVideo(std::string_view placementId, std::function<void(AdsResult)> callback) {
    if (!callback) {
        throw std::invalid_argument("callback");
    }
    if (!sdk_.IsReady(placementId)) {
        callback(AdsResult::NotReady);
        return;
    }
    sdk_.Show(placementId, [callback = std::move(callback)](Engine::AdsShowResult result) {
        callback(FromSdk(result));
    });
}

AdsResult AdsService::FromSdk(Engine::AdsShowResult result) {
    switch (result) {
        case Engine::AdsShowResult::Finished:
            return AdsResult::Finished;
        case Engine::AdsShowResult::Skipped:
            return AdsResult::Skipped;
        case Engine::AdsShowResult::Failed:
            break;
    }
    return AdsResult::Failed;
}

}  // namespace Quor::Ads::Details
