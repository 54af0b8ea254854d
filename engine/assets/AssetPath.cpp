/*
 * Turns an asset name into a file path below the root in two stages: a text test on the name
 * alone, then, when the file exists, a test of where it really lies. Resolve runs both;
 * CheckInside can also be called alone on a path found by listing a folder, as the store does.
 * Refusals are std::invalid_argument exceptions built by one helper.
 */
#include "engine/assets/AssetPath.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::invalid_argument Refused(std::string_view name, std::string_view why) {
    // The name may hold a NUL byte; print it escaped so the message stays one clean line.
    std::string printable;
    for (char c : name) {
        if (c == '\0') {
            printable += "\\0";
        } else {
            printable += c;
        }
    }
    return std::invalid_argument(fmt::format("asset path '{0}' refused: {1}", printable, why));
}

}  // namespace

void AssetPath::Check(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) {
        throw Refused(name, "it holds a NUL byte");
    }
    if (!name.empty() && name.front() == '/') {
        throw Refused(name, "it is absolute");
    }
    std::size_t start = 0;
    // Walks the segments between slashes: "a/.." is tested as "a", then "..", and refused, while
    // "a..b" passes because only a whole segment counts. The last segment sets start to size + 1,
    // which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            throw Refused(name, "it leaves the asset root");
        }
        start = end + 1;
    }
}

std::filesystem::path AssetPath::Resolve(const std::filesystem::path& root, std::string_view name,
                                         std::string_view extension) {
    Check(name);
    std::filesystem::path file = root / std::filesystem::path(std::string(name) + std::string(extension));
    std::error_code error;
    // canonical needs an existing file, so the path of a missing one is returned as it is and the
    // store tests for the file itself.
    if (std::filesystem::exists(file, error)) {
        CheckInside(root, file, name);
    }
    return file;
}

void AssetPath::CheckInside(const std::filesystem::path& root, const std::filesystem::path& file,
                            std::string_view name) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) {
        throw Refused(name, error.message());
    }
    // Compares whole path components, not characters, so the root "/srv/assets" does not accept
    // "/srv/assets2/x". Reaching the end of root means that all of it is a prefix of the real
    // path.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) {
        throw Refused(name, "it resolves outside the asset root");
    }
}

}  // namespace Engine
