// Internal: the HTML colour forms the record converter reads.
#pragma once

#include "engine/render/Color.h"

#include <optional>
#include <string_view>

namespace Quor::Utils::Details {

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (any letter case); none otherwise.
std::optional<Engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace Quor::Utils::Details
