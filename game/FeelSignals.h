// Moments of play the screens answer with their own feedback (the edge flash of "CRASH"). The
// game scene binds one; a screen resolves it from the scene's container and listens. Start with
// `sigCrash`.
#pragma once

#include "framework/base/Signal.h"

namespace Main::Game {

struct FeelSignals {
    /// A fever crashed through its last pad ("CRASH" shows).
    Quor::Base::Signal<> sigCrash;
};

}  // namespace Main::Game
