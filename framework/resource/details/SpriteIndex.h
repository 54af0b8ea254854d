// Internal: the index part of a "sheet:index" sprite name.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "framework/utils/TypeUtil.h"

namespace Quor::Resource::Details {

/// The decimal index before any further ":" part; throws for text that is no index or an index
/// at or past `count`.
inline std::size_t ParseSpriteIndex(std::string_view rest, std::size_t count) {
    std::string_view digits = rest.substr(0, rest.find(':'));
    int index = Utils::TypeUtil::FromString<int>(digits);
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(fmt::format("index {0} is outside the {1} sprites of the sheet", index, count));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace Quor::Resource::Details
