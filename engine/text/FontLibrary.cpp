#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// fontconfig compares family names without case and spaces; so do we.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c != ' ') {
            // The cast to unsigned char is required: tolower is undefined for negative values,
            // which bytes of non-ASCII names can be.
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::filesystem::path FontLibrary::TextFont() {
    if (std::optional<std::filesystem::path> shipped = ShippedTextFont()) {
        return *shipped;
    }
    return Find(kTextFamily);
}

std::optional<std::filesystem::path> FontLibrary::FindInstalled(std::string_view family) {
    try {
        return Find(family);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::filesystem::path FontLibrary::Find(std::string_view family) {
    // Loaded once per process and kept; a failed load is kept as well, so later calls throw again.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        throw std::runtime_error("fontconfig could not load its configuration");
    }
    const std::string name(family);
    Pattern query(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!query) {
        throw std::runtime_error(fmt::format("font family \"{0}\" is not a valid name", name));
    }
    // Both substitutions have to run before FcFontMatch, which expects the configured rules and
    // the defaults to be in the query.
    FcConfigSubstitute(config, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, query.get(), &result));
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error(fmt::format("font family \"{0}\" is not installed", name));
    }
    bool sameFamily = false;
    // A font can carry several family names, for instance one per language, and a match on any of
    // them is enough.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
        sameFamily = sameFamily ||
                     Folded(reinterpret_cast<const char*>(matchedFamily)) == Folded(name);
    }
    if (!sameFamily) {
        throw std::runtime_error(fmt::format("font family \"{0}\" is not installed", name));
    }
    // `file` points into `match`, so it is copied into the path before the pattern is destroyed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

}  // namespace Engine
