/*
 * Turns ads SDK calls into VideoRequests answered with the service's own results. ShowVideo makes
 * the request, then either answers it at once or hands its answerer to the SDK; banners and
 * interstitials are left empty.
 */
#include "framework/ads/details/AdsService.h"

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

VideoRequest AdsService::ShowVideo(std::string_view placementId,
                                   std::function<void(AdsResult)> callback) {
    VideoRequest request(std::move(callback));
    auto answer = request.Answerer();
    if (!sdk_.IsReady(placementId)) {
        // The callback runs inside this call, so the request returned is no longer pending.
        answer(AdsResult::NotReady);
        return request;
    }
    // The lambda holds the request's shared state and not this service, so an outcome that comes
    // after the handle is dropped finds no callback and does nothing.
    sdk_.Show(placementId, [answer = std::move(answer)](Engine::AdsShowResult result) {
        answer(FromSdk(result));
    });
    return request;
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
