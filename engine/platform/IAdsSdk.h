// The ads SDK: started once with the game identifier, asked whether a placement has a video
// ready, and asked to show it. Start with `Show`; on a desktop `DesktopAdsSdk` stands in.
#pragma once

#include <functional>
#include <string_view>

namespace Engine {

/// How a shown video ended.
enum class AdsShowResult { Finished, Skipped, Failed };

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    /// Starts the SDK.
    virtual void Initialize(std::string_view gameId) = 0;
    /// True when `placementId` has a video ready to show.
    virtual bool IsReady(std::string_view placementId) = 0;
    /// Shows the placement's video; `onComplete` is called exactly once, when it has ended.
    virtual void Show(std::string_view placementId,
                      std::function<void(AdsShowResult)> onComplete) = 0;
};

}  // namespace Engine
