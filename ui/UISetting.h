// Settings of the screen service: the sound every button plays when clicked (none: silent).
#pragma once

#include "framework/audio/IAudioService.h"

namespace Main::UI {

struct UISetting {
    Quor::Audio::ClipRef buttonSound;
};

}  // namespace Main::UI
