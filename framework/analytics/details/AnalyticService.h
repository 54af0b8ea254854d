// The analytics service over an analytics SDK; it holds no state. Start with the constructor.
#pragma once

#include "engine/platform/IAnalyticsSdk.h"
#include "framework/analytics/IAnalyticService.h"

namespace Quor::Analytic::Details {

class AnalyticService final : public IAnalyticService {
public:
    explicit AnalyticService(Engine::IAnalyticsSdk& sdk);

    void GameStart() override;
    void LevelStart(std::int32_t level) override;
    void LevelComplete(std::int32_t level, const EventArgs& args) override;
    void LevelFail(std::int32_t level, const EventArgs& args) override;
    void LevelQuit(std::int32_t level, const EventArgs& args) override;
    void Custom(std::string_view eventName, const EventArgs& args) override;

private:
    Engine::IAnalyticsSdk& sdk_;
};

}  // namespace Quor::Analytic::Details
