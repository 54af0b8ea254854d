// Internal: the HTML colour forms the record converter reads.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace Quor::Utils::Details {

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (any letter case); none otherwise.
std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

}  // namespace Quor::Utils::Details
