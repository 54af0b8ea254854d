// What the command line asks of the application beyond the defaults, bound in the
// application's container for the scenes that honour it. Start with `devMode`.
#pragma once

namespace Main::App {

struct LaunchOptions {
    /// Start in developer mode (the splash screen then keeps it on).
    bool devMode = false;
};

}  // namespace Main::App
