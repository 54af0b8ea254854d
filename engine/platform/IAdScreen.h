// Where the desktop ads stand-in draws its rewarded-video screen. Start with `Update`; the
// renderer provides one, and with none the stand-in simply draws nothing.
#pragma once

#include <string_view>

namespace Engine {

class IAdScreen {
public:
    virtual ~IAdScreen() = default;

    /// The screen of `placementId` is up: `secondsLeft` of the video remain.
    virtual void Update(std::string_view placementId, float secondsLeft, bool canSkip) = 0;
    /// The video has ended; take the screen down.
    virtual void Hide() = 0;
};

}  // namespace Engine
