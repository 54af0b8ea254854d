// Sample scenes: small self-registering programs run with `ringfall --sample NAME`.
// A sample file registers itself at start-up:
//
//   namespace { int Run(const Samples::SampleArgs& args) { ...; return 0; } }
//   static const bool registered = Samples::Register("physics", "ball on a turning ring", &Run);
//
// Samples are compiled into the ringfall executable, so their registrations always run.
#pragma once

#include <string>
#include <vector>

#include "engine/window/GameWindow.h"

namespace Samples {

/// What the command line hands a sample.
struct SampleArgs {
    bool headless = false;
    int frames = 0;  ///< 0: run until the window closes (headless samples pick their own count)
    std::string screenshot;  ///< PNG to save after the last frame; empty for none
    int width = 0;           ///< window size asked on the command line, pixels; 0: the sample's own
    int height = 0;

    /// The window these arguments ask for, titled `title`.
    Engine::GameWindowSettings WindowSettings(std::string title) const;
};

using SampleMain = int (*)(const SampleArgs&);

struct SampleEntry {
    std::string name;
    std::string description;
    SampleMain run = nullptr;
};

/// Adds a sample; returns true so it can initialise a static.
bool Register(std::string name, std::string description, SampleMain run);

/// Every registered sample, sorted by name.
std::vector<SampleEntry> All();

/// The sample of that name, or nullptr.
const SampleEntry* Find(const std::string& name);

}  // namespace Samples
