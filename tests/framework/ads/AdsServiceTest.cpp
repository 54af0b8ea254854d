/*
 * Exercises the two ad services, AdsService over an SDK and LocalAdsService without one. A request
 * goes from ShowVideo to the SDK's Show, and the SDK's outcome comes back through a callback as an
 * AdsResult. ShowVideo also returns a request object that governs the answer: once it is
 * cancelled, dropped or replaced, a late outcome from the SDK reaches nobody. Some tests script
 * the SDK and fire its callback by hand, others let the desktop SDK play the video as time
 * advances.
 */
#include "framework/ads/details/AdsService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/DesktopAdsSdk.h"
#include "framework/ads/details/LocalAdsService.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::Ads::AdsResult;
using Quor::Ads::AdsSetting;
using Quor::Ads::Details::AdsService;
using Quor::Ads::Details::LocalAdsService;

// An SDK that ends every video with the outcome the test scripts, when the test says so.
class ScriptedSdk final : public Engine::IAdsSdk {
public:
    bool ready = true;
    std::string startedWith;
    // Keeps the callback of the latest Show and is empty until one is made. It is not cleared when
    // called, so a test can answer the same video twice.
    std::function<void(Engine::AdsShowResult)> pending;

    void Initialize(std::string_view gameId) override { startedWith = gameId; }
    bool IsReady(std::string_view) override { return ready; }
    void Show(std::string_view, std::function<void(Engine::AdsShowResult)> onComplete) override {
        pending = std::move(onComplete);
    }
};

AdsSetting WithGameId(const char* gameId) {
    AdsSetting setting;
    setting.gameId = gameId;
    return setting;
}

TEST(AdsService, WithNoVideoReadyItReportsNotReadyBeforeReturning) {
    ScriptedSdk sdk;
    sdk.ready = false;
    AdsService service(WithGameId("g"), sdk);
    // The optional tells "not called" apart from every real result. It is checked straight after
    // ShowVideo with nothing run in between, so the answer must come inside the call.
    std::optional<AdsResult> result;
    auto request = service.ShowVideo("video", [&](AdsResult r) { result = r; });
    EXPECT_EQ(result, AdsResult::NotReady);
    EXPECT_FALSE(sdk.pending) << "a video was shown";
}

TEST(AdsService, SdkOutcomesBecomeServiceResults) {
    struct Case {
        Engine::AdsShowResult sdk;
        AdsResult service;
    };
    for (Case c : {Case{Engine::AdsShowResult::Finished, AdsResult::Finished},
                   Case{Engine::AdsShowResult::Skipped, AdsResult::Skipped},
                   Case{Engine::AdsShowResult::Failed, AdsResult::Failed}}) {
        // Each case gets a new SDK and service, so no callback carries over from the case before.
        ScriptedSdk sdk;
        AdsService service(WithGameId("g"), sdk);
        std::vector<AdsResult> results;
        auto request = service.ShowVideo("video", [&](AdsResult r) { results.push_back(r); });
        EXPECT_TRUE(results.empty()) << "reported before the video ended";
        // Calling an empty std::function would throw, so the test stops here if no video was
        // started.
        ASSERT_TRUE(sdk.pending);
        sdk.pending(c.sdk);
        EXPECT_EQ(results, std::vector{c.service});
    }
}

TEST(AdsService, StartsTheSdkWithTheGameIdAndNeverCallsInterstitialCallbacks) {
    ScriptedSdk sdk;
    AdsService service(WithGameId("5551234"), sdk);
    service.Initialize();
    EXPECT_EQ(sdk.startedWith, "5551234");
    bool called = false;
    service.onCloseInterstitial_set([&] { called = true; });
    service.ShowInterstitial([&] { called = true; });
    service.ShowBanner(true);
    EXPECT_FALSE(called);
    // A null callback is refused with an exception; the cast to void discards the returned
    // request.
    EXPECT_THROW((void)service.ShowVideo("video", nullptr), std::invalid_argument);
}

TEST(AdsService, OverTheDesktopStandInAWatchedVideoFinishesOnce) {
    Engine::DesktopAdsSdk sdk;
    AdsService service(WithGameId("g"), sdk);
    std::vector<AdsResult> results;
    auto first = service.ShowVideo("video", [&](AdsResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector{AdsResult::NotReady}) << "the SDK was never started";
    EXPECT_FALSE(first.pending());

    results.clear();
    service.Initialize();
    auto second = service.ShowVideo("video", [&](AdsResult r) { results.push_back(r); });
    // 600 steps of 1/60 s make 10 s, which carries the video past its end. Comparing the whole
    // vector shows that the time left over brings no second answer.
    for (int frame = 0; frame < 600; ++frame) {
        sdk.Advance(1.0f / 60.0f);
    }
    EXPECT_EQ(results, std::vector{AdsResult::Finished});
}

TEST(AdsService, ACancelledOrDroppedRequestIsNeverAnswered) {
    ScriptedSdk sdk;
    AdsService service(WithGameId("g"), sdk);
    int answers = 0;
    auto request = service.ShowVideo("video", [&](AdsResult) { ++answers; });
    EXPECT_TRUE(request.pending());
    request.Cancel();
    EXPECT_FALSE(request.pending());
    // The SDK knows nothing of the cancelling and still reports; the service has to swallow the
    // outcome.
    sdk.pending(Engine::AdsShowResult::Finished);

    {
        auto dropped = service.ShowVideo("video", [&](AdsResult) { ++answers; });
    }  // the requester is gone, 4 s before the video ends
    sdk.pending(Engine::AdsShowResult::Finished);

    auto replaced = service.ShowVideo("video", [&](AdsResult) { ++answers; });
    // Copied because the next Show overwrites pending, and the old video's outcome is still to be
    // delivered.
    auto onTheSdk = sdk.pending;
    // Assigning drops the earlier request. The new callback adds 10 rather than 1, so the total
    // tells who was answered: 0 after the old video's outcome, 10 after the new one's, and still
    // 10 after the repeat.
    replaced = service.ShowVideo("video", [&](AdsResult) { answers += 10; });
    onTheSdk(Engine::AdsShowResult::Skipped);
    EXPECT_EQ(answers, 0);
    sdk.pending(Engine::AdsShowResult::Skipped);
    sdk.pending(Engine::AdsShowResult::Skipped);  // an SDK answering twice
    EXPECT_EQ(answers, 10);
}

// The result screen's way of asking: one request held by the screen, asked once.
class RetryScreen {
public:
    explicit RetryScreen(Quor::Ads::IAdsService& ads) : ads_(ads) {}
    void OnRetry() {
        // Without this check a second press would replace the running request, and its answer
        // would be lost with it.
        if (video_.pending()) {
            return;
        }
        // The callback captures this, which works because video_ is a member: it goes when the
        // screen goes, and a dropped request is not answered. Any result counts as a retry,
        // NotReady included, which is how the test notices a second request.
        video_ = ads_.ShowVideo("video", [this](AdsResult) { ++retries; });
    }
    int retries = 0;

private:
    // Held by reference, so the service must outlive the screen.
    Quor::Ads::IAdsService& ads_;
    Quor::Ads::VideoRequest video_;
};

TEST(AdsService, AScreenHoldingItsRequestAsksOnceAndHearsNothingOnceGone) {
    Engine::DesktopAdsSdk sdk;
    AdsService service(WithGameId("g"), sdk);
    service.Initialize();
    auto screen = std::make_unique<RetryScreen>(service);
    screen->OnRetry();
    screen->OnRetry();  // a second press during the video
    EXPECT_EQ(screen->retries, 0) << "the second press was answered NotReady at once";
    // The extra 0.1 s takes the clock clearly past the end of the video.
    sdk.Advance(Engine::DesktopAdsSdk::kVideoSeconds + 0.1f);
    EXPECT_EQ(screen->retries, 1);

    screen->OnRetry();
    screen.reset();  // the scene that asked is gone
    // The SDK plays on without the screen and must still reach the end, so showing() turns false.
    sdk.Advance(Engine::DesktopAdsSdk::kVideoSeconds + 0.1f);  // would reach a dead screen
    EXPECT_FALSE(sdk.showing());
}

TEST(LocalAdsService, CallsEveryCallbackAtOnce) {
    LocalAdsService service;
    std::optional<AdsResult> result;
    auto request = service.ShowVideo("video", [&](AdsResult r) { result = r; });
    // No SDK is passed in and no time goes by, yet the result is there as soon as ShowVideo
    // returns.
    EXPECT_EQ(result, AdsResult::Finished);
    bool closed = false;
    service.ShowInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed);
}

}  // namespace

namespace {

class AdsServiceInEngine : public Testing::EngineFixture {};

TEST_F(AdsServiceInEngine, ByDefaultItShowsTheDesktopStandInDrivenByTheFrames) {
    // With no SDK passed, the service finds its own, and the test never calls Advance: running the
    // engine's frames has to move the video along.
    AdsService service(WithGameId("g"));
    service.Initialize();
    std::vector<AdsResult> results;
    auto request = service.ShowVideo("video", [&](AdsResult r) { results.push_back(r); });
    // The video's length times 60 gives its frames at 1/60 s each. The 5 extra cover the fraction
    // cut off by the cast and any rounding in the summed time.
    RunFrames(static_cast<int>(Engine::DesktopAdsSdk::kVideoSeconds * 60) + 5, 1.0f / 60.0f);
    EXPECT_EQ(results, std::vector{AdsResult::Finished});
}

}  // namespace
