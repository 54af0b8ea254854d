// A rewarded video asked for: its callback comes once, unless the request is cancelled first,
// which dropping the handle also does. Start with `IAdsService::ShowVideo`; a screen keeps the
// handle as a member, so an answer never reaches a screen that is gone:
//
//   Quor::Ads::VideoRequest video_;
//   void OnRetry() {
//       if (video_.pending()) return;  // ask once: the first video is still showing
//       video_ = ads.ShowVideo("video", [this](Quor::Ads::AdsResult) { Retry(); });
//   }
#pragma once

#include <functional>
#include <memory>

#include "framework/ads/AdsResult.h"

namespace Quor::Ads {

class VideoRequest {
public:
    /// No request.
    VideoRequest() = default;
    /// A request that will call `callback` when answered.
    explicit VideoRequest(std::function<void(AdsResult)> callback);
    /// Cancels the request.
    ~VideoRequest() { Cancel(); }
    VideoRequest(VideoRequest&& other) noexcept = default;
    /// Cancels the request held so far, then takes `other`'s.
    VideoRequest& operator=(VideoRequest&& other) noexcept;
    VideoRequest(const VideoRequest&) = delete;
    VideoRequest& operator=(const VideoRequest&) = delete;

    /// True from the request until it is answered or cancelled.
    bool pending() const { return state_ && state_->callback; }
    /// The callback will not be called. Nothing when it was already answered.
    void Cancel();

    /// For the service: calls the callback once (later calls and calls after a cancel do
    /// nothing); it may outlive this handle.
    std::function<void(AdsResult)> Answerer() const;

private:
    struct State {
        std::function<void(AdsResult)> callback;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Quor::Ads
