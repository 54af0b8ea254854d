/*
 * Holds the list of samples that start-up code fills, looks them up by name and turns command-line
 * arguments into window settings.
 */
#include "samples/Sample.h"

#include <algorithm>
#include <utility>

namespace Samples {

Engine::GameWindowSettings SampleArgs::WindowSettings(std::string title) const {
    Engine::GameWindowSettings display;
    display.headless = headless;
    display.frames = frames;
    display.screenshot = screenshot;
    display.window.title = std::move(title);
    if (width > 0) {
        display.window.width = width;
        display.window.height = height;
    }
    return display;
}

namespace {
// Built on first call, so registrations from other files' static initialisers work in whatever
// order those run.
std::vector<SampleEntry>& Registry() {
    static std::vector<SampleEntry> entries;
    return entries;
}
}  // namespace

bool Register(std::string name, std::string description, SampleMain run) {
    Registry().push_back({std::move(name), std::move(description), run});
    return true;
}

std::vector<SampleEntry> All() {
    auto entries = Registry();
    std::sort(entries.begin(), entries.end(),
              [](const SampleEntry& a, const SampleEntry& b) { return a.name < b.name; });
    return entries;
}

// Points into the registry's vector, so a later Register may invalidate it; with duplicate names
// the first registered wins.
const SampleEntry* Find(const std::string& name) {
    for (const auto& entry : Registry()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Samples
