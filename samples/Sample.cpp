#include "samples/Sample.h"

#include <algorithm>

namespace Samples {
namespace {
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

const SampleEntry* Find(const std::string& name) {
    for (const auto& entry : Registry()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Samples
