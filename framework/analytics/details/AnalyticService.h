// The analytics service over an analytics SDK; it holds no state. Start with the constructor:
// by default events go to "analytics.jsonl" in the running engine's data folder.
#pragma once

#include <memory>

#include "engine/platform/IAnalyticsSdk.h"
#include "framework/analytics/IAnalyticService.h"

namespace Quor::Analytic::Details {

class AnalyticService final : public IAnalyticService {
public:
    /// Over the desktop SDK writing to the data folder of `Engine::Runtime::Current()`.
    AnalyticService();
    explicit AnalyticService(Engine::IAnalyticsSdk& sdk);

    void GameStart() override;
    void LevelStart(std::int32_t level) override;
    void LevelComplete(std::int32_t level, const EventArgs& args) override;
    void LevelFail(std::int32_t level, const EventArgs& args) override;
    void LevelQuit(std::int32_t level, const EventArgs& args) override;
    void Custom(std::string_view eventName, const EventArgs& args) override;

private:
    std::unique_ptr<Engine::IAnalyticsSdk> owned_;
    Engine::IAnalyticsSdk& sdk_;
};

}  // namespace Quor::Analytic::Details
