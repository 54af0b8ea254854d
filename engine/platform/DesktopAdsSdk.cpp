#include "engine/platform/DesktopAdsSdk.h"

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/SceneAdScreen.h"

namespace Engine {
namespace {

// Moves the SDK's video on by each frame's real time; Escape, Space or controller A or B skips
// it, read through the video's hold on the input, and nobody else sees the key that skipped.
class AdsClock final : public Behaviour {
public:
    explicit AdsClock(DesktopAdsSdk* sdk) : sdk(sdk) {}
    void Update() override {
        if (sdk == nullptr) {
            return;
        }
        if (Input::HasCurrent() && sdk->showing()) {
            Input& input = Input::Current();
            for (KeyCode key : {KeyCode::Escape, KeyCode::Space, KeyCode::PadA, KeyCode::PadB}) {
                if (input.CapturedKeyDown(key) && sdk->Skip()) {
                    input.ConsumeKey(key);
                    break;
                }
            }
        }
        // Real time: the game beneath the video stands still.
        sdk->Advance(time().unscaledDeltaTime());
    }
    DesktopAdsSdk* sdk;
};

}  // namespace

DesktopAdsSdk::DesktopAdsSdk(IAdScreen* screen) : screen_(screen) {}

DesktopAdsSdk::~DesktopAdsSdk() {
    ReleaseGame();
    if (auto* clock = static_cast<AdsClock*>(driver_.get())) {
        clock->sdk = nullptr;
    }
}

DesktopAdsSdk& DesktopAdsSdk::Platform() {
    static SceneAdScreen screen;
    static DesktopAdsSdk sdk(&screen);
    if (!sdk.driver_ && Runtime::HasCurrent()) {
        sdk.DriveWith(Runtime::Current());
    }
    return sdk;
}

void DesktopAdsSdk::DriveWith(Runtime& runtime) {
    if (auto* old = static_cast<AdsClock*>(driver_.get())) {
        old->sdk = nullptr;
    }
    ReleaseGame();
    GameObject& holder = runtime.scene().CreateGameObject("_Ads");
    runtime.scene().DontDestroyOnLoad(holder);
    driver_ = WeakRef<Behaviour>(holder.AddComponent<AdsClock>(this));
    runtime_ = &runtime;
}

void DesktopAdsSdk::HoldGame() {
    // A phone's ad covers the app and takes its input; the game beneath stands still.
    if (Input::HasCurrent()) {
        input_ = Input::Current().Capture();
    }
    if (driver_ && !pausing_) {
        runtime_->time().Pause();
        pausing_ = true;
    }
}

void DesktopAdsSdk::ReleaseGame() {
    input_.reset();
    if (pausing_ && driver_) {  // the driver lives exactly as long as its engine's scene
        runtime_->time().Resume();
    }
    pausing_ = false;
}

void DesktopAdsSdk::Initialize(std::string_view gameId) {
    initialized_ = true;
    gameId_ = std::string(gameId);
    Log::Info("Ads", "Desktop ads stand-in started for game {0}",
              gameId_.empty() ? "(no id)" : gameId_);
}

bool DesktopAdsSdk::IsReady(std::string_view placementId) {
    return initialized_ && !showing() && !placementId.empty();
}

void DesktopAdsSdk::Show(std::string_view placementId,
                         std::function<void(AdsShowResult)> onComplete) {
    if (!onComplete) {
        throw std::invalid_argument("onComplete");
    }
    if (!IsReady(placementId)) {
        onComplete(AdsShowResult::Failed);
        return;
    }
    placement_ = std::string(placementId);
    secondsLeft_ = kVideoSeconds;
    onComplete_ = std::move(onComplete);
    HoldGame();
    if (screen_ != nullptr) {
        screen_->Update(placement_, secondsLeft_, canSkip());
    }
}

void DesktopAdsSdk::Advance(float seconds) {
    if (!showing()) {
        return;
    }
    secondsLeft_ -= seconds > 0 ? seconds : 0;
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        End(AdsShowResult::Finished);
    } else if (screen_ != nullptr) {
        screen_->Update(placement_, secondsLeft_, canSkip());
    }
}

bool DesktopAdsSdk::Skip() {
    if (!canSkip()) {
        return false;
    }
    End(AdsShowResult::Skipped);
    return true;
}

void DesktopAdsSdk::End(AdsShowResult result) {
    // The callback is taken out first: it may start the next video from inside itself.
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (screen_ != nullptr) {
        screen_->Hide();
    }
    ReleaseGame();
    onComplete(result);
}

}  // namespace Engine
