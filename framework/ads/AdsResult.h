// The outcome of a rewarded video as the ads service reports it to its caller.
// Start with `IAdsService::ShowVideo`, which delivers one of these.
#pragma once

namespace Quor::Ads {

enum class AdsResult {
    Finished = 0,  ///< watched to the end
    Skipped = 1,   ///< the viewer skipped it
    Failed = 2,    ///< any other outcome of the SDK
    NotReady = 3,  ///< no video was ready; nothing was shown
};

}  // namespace Quor::Ads
