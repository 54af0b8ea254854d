// A text file stored with the application (records, markup, JSON documents).
// The asset store loads it for the extensions in `TextAsset::Extensions`.
#pragma once

#include <string>
#include <vector>

namespace Engine {

struct TextAsset {
    std::string text;

    /// File extensions of text assets, in the order the store tries them.
    static std::vector<std::string> Extensions() { return {".xml", ".json", ".txt"}; }
};

}  // namespace Engine
