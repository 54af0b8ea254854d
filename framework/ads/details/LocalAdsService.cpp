#include "framework/ads/details/LocalAdsService.h"

#include <stdexcept>

namespace Quor::Ads::Details {

LocalAdsService::LocalAdsService(const AdsSetting&) {}

void LocalAdsService::ShowInterstitial(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

void LocalAdsService::ShowVideo(std::string_view, std::function<void(AdsResult)> callback) {
    if (!callback) {
        throw std::invalid_argument("callback");
    }
    callback(AdsResult::Finished);
}

}  // namespace Quor::Ads::Details
