/*
 * Parses a whole string as an unsigned decimal id, throwing separate exceptions for overflow and
 * malformed text.
 */
#include "framework/base/EntityID.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace Quor::Base {

EntityID::EntityID(std::string_view text) {
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id_);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range(fmt::format("EntityID: \"{0}\" is above 4294967295", text));
    }
    // Empty text sets an error, while "12a" parses 12 but stops before the end.
    if (error != std::errc{} || stop != end) {
        throw std::invalid_argument(fmt::format("EntityID: \"{0}\" is not an unsigned decimal number", text));
    }
}

}  // namespace Quor::Base
