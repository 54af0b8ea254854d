#include "framework/info/InfoID.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Quor::Info {

InfoID::InfoID(std::string_view text) {
    // Like every number in a record file: white space around it and a "+" are allowed; a minus
    // sign, letters or nothing at all are not.
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::string_view digits = text;
    digits.remove_prefix(std::min(digits.find_first_not_of(kSpace), digits.size()));
    digits = digits.substr(0, digits.find_last_not_of(kSpace) + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("'{0}' is not an unsigned 32-bit number", text));
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range(fmt::format("'{0}' is above 4294967295", text));
    }
}

}  // namespace Quor::Info
