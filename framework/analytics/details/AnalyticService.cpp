/*
 * Maps each game event to one SendEvent call on the SDK behind sdk_. The default constructor
 * creates that SDK and keeps it in owned_, which must stay declared before sdk_ because the
 * reference is bound to *owned_. It takes the data folder from the current runtime, so it needs
 * one to be there first.
 */
#include "framework/analytics/details/AnalyticService.h"

#include "engine/core/Runtime.h"
#include "engine/platform/JsonLinesAnalyticsSdk.h"

namespace Quor::Analytic::Details {

// The SDK's answers are not acted on: analytics never change what the game does.

AnalyticService::AnalyticService()
    : owned_(std::make_unique<Engine::JsonLinesAnalyticsSdk>(
          Engine::Runtime::Current().dataFolder() / Engine::JsonLinesAnalyticsSdk::kFileName)),
      sdk_(*owned_) {}

// owned_ stays null here: the caller keeps ownership, and the SDK must outlive this service.
AnalyticService::AnalyticService(Engine::IAnalyticsSdk& sdk) : sdk_(sdk) {}

void AnalyticService::GameStart() {
    sdk_.SendEvent("game_start", std::nullopt, {});
}

void AnalyticService::LevelStart(std::int32_t level) {
    sdk_.SendEvent("level_start", level, {});
}

void AnalyticService::LevelComplete(std::int32_t level, const EventArgs& args) {
    sdk_.SendEvent("level_complete", level, args);
}

void AnalyticService::LevelFail(std::int32_t level, const EventArgs& args) {
    sdk_.SendEvent("level_fail", level, args);
}

void AnalyticService::LevelQuit(std::int32_t level, const EventArgs& args) {
    sdk_.SendEvent("level_quit", level, args);
}

void AnalyticService::Custom(std::string_view eventName, const EventArgs& args) {
    // std::nullopt sends no level, so a level for a custom event has to be in args.
    sdk_.SendEvent(eventName, std::nullopt, args);
}

}  // namespace Quor::Analytic::Details
