/*
 * Answers ad requests on the spot without an SDK, so callbacks run inside the caller's call.
 */
#include "framework/ads/details/LocalAdsService.h"


namespace Quor::Ads::Details {

LocalAdsService::LocalAdsService(const AdsSetting&) {}

void LocalAdsService::ShowInterstitial(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

VideoRequest LocalAdsService::ShowVideo(std::string_view,
                                        std::function<void(AdsResult)> callback) {
    VideoRequest request(std::move(callback));
    // The temporary answerer empties the request, so it comes back with pending() false.
    request.Answerer()(AdsResult::Finished);
    return request;
}

}  // namespace Quor::Ads::Details
