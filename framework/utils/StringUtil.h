// Text helpers for display: shortening, comparison, and fixed number and time formats.
// Start with `Shorten` and `MinSec`. Numbers use "," between thousands and "." before decimals.
#pragma once

#include <string>
#include <string_view>

namespace Quor::Utils::StringUtil {

/// `origin` when it has at most `length` UTF-16 units, else its first `length` units and "...".
/// A character is never cut in half: one that would straddle the limit is left out.
std::string Shorten(std::string_view origin, std::size_t length);

/// Ordinal comparison; with `bIgnoreCase`, ASCII letters compare without case.
bool Equals(std::string_view valueA, std::string_view valueB, bool bIgnoreCase);

/// Thousands separators and `detail` decimals: Beautify(12000.5, 1) is "12,000.5".
std::string Beautify(double number, int detail = 0);
std::string Beautify1(double number);
std::string Beautify2(double number);

/// "mm:ss": minutes truncated, the remaining seconds rounded (so 59.7 gives "00:60").
std::string MinSec(float second);
/// "mm:ss.ss".
std::string MinSec2(float second);
/// "ss.ss".
std::string Second2(float second);

}  // namespace Quor::Utils::StringUtil
