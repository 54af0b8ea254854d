#include "framework/info/InfoID.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Quor::Info {

InfoID::InfoID(std::string_view text) {
    // Digits only: from_chars would take a leading minus sign for a signed type, and we want
    // exactly the unsigned decimal form, nothing around it.
    bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly) {
        throw std::invalid_argument(fmt::format("'{0}' is not an unsigned 32-bit number", text));
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range(fmt::format("'{0}' is above 4294967295", text));
    }
}

}  // namespace Quor::Info
