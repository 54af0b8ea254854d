// Where a banner sits on the screen. Start with `AdsSetting::position`.
#pragma once

namespace Quor::Ads {

enum class AdsPosition { Top = 0, Bottom = 1 };

}  // namespace Quor::Ads
