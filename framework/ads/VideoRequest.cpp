/*
 * Handle and answerer share one State, and an empty callback in it means answered or cancelled.
 * Cancelling therefore reaches answerers already handed out.
 */
#include "framework/ads/VideoRequest.h"

#include <stdexcept>

namespace Quor::Ads {

VideoRequest::VideoRequest(std::function<void(AdsResult)> callback)
    : state_(std::make_shared<State>()) {
    if (!callback) {
        throw std::invalid_argument("callback");
    }
    state_->callback = std::move(callback);
}

VideoRequest& VideoRequest::operator=(VideoRequest&& other) noexcept {
    if (this != &other) {
        // Answerers of the old request hold its state too, so replacing state_ alone would leave
        // its callback callable.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void VideoRequest::Cancel() {
    if (state_) {
        state_->callback = nullptr;
    }
}

std::function<void(AdsResult)> VideoRequest::Answerer() const {
    return [state = state_](AdsResult result) {
        if (!state || !state->callback) {
            return;
        }
        // Taken out first: the callback may ask for the next video through the same handle.
        auto callback = std::move(state->callback);
        // A moved-from std::function has an unspecified value; clearing it makes pending() false
        // during the callback.
        state->callback = nullptr;
        callback(result);
    };
}

}  // namespace Quor::Ads
