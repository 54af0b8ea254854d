/*
 * Shortens and compares UTF-8 text and formats numbers and times for display, without keeping any
 * state. The number formats first round through `RoundForDisplay` and only then print, so fmt's
 * own tie handling does not decide the last digit. The time formats split seconds into minutes and
 * a remainder and pad each part through `Padded`.
 */
#include "framework/utils/StringUtil.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace Quor::Utils::StringUtil {
namespace {

/// Bytes of the UTF-8 sequence starting with `lead` and the UTF-16 units of its character.
std::pair<std::size_t, std::size_t> Utf8Char(unsigned char lead) {
    if (lead < 0x80) return {1, 1};
    if ((lead & 0xE0) == 0xC0) return {2, 1};
    if ((lead & 0xF0) == 0xE0) return {3, 1};
    // Four-byte characters lie above U+FFFF and take a surrogate pair in UTF-16, hence two units.
    if ((lead & 0xF8) == 0xF0) return {4, 2};
    return {1, 1};  // a stray byte counts as one unit
}

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 sequences stay intact.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// Rounds half away from zero at `decimals` places, as display formats do.
double RoundForDisplay(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // fmt alone would print the exact tie 0.125 as 0.12 at two decimals; this yields 0.13.
    return std::round(value * scale) / scale;
}

/// "00"-style padding: at least `digits` integer digits, `decimals` decimals.
std::string Padded(double value, int digits, int decimals) {
    const double rounded = RoundForDisplay(value, decimals);
    // The width covers the whole text, including point and minus sign: 5.25 with two digits and
    // two decimals needs 5 characters, "05.25".
    const int width = digits + (decimals > 0 ? decimals + 1 : 0) + (rounded < 0 ? 1 : 0);
    return fmt::format("{0:0{1}.{2}f}", rounded, width, decimals);
}

}  // namespace

std::string Shorten(std::string_view origin, std::size_t length) {
    std::size_t units = 0;
    std::size_t bytes = 0;
    while (bytes < origin.size()) {
        auto [size, unitCount] = Utf8Char(static_cast<unsigned char>(origin[bytes]));
        // Checked before the character is counted, so with a length of 3, two letters and a
        // four-byte character give the two letters and "...". The dots come on top of length.
        if (units + unitCount > length) return std::string(origin.substr(0, bytes)) + "...";
        units += unitCount;
        bytes += size;
    }
    return std::string(origin);
}

bool Equals(std::string_view valueA, std::string_view valueB, bool bIgnoreCase) {
    if (!bIgnoreCase) return valueA == valueB;
    // Folding ASCII never changes the byte count, and equal sizes keep the indexing of valueB in
    // range.
    if (valueA.size() != valueB.size()) return false;
    for (std::size_t i = 0; i < valueA.size(); ++i) {
        if (Lower(valueA[i]) != Lower(valueB[i])) return false;
    }
    return true;
}

std::string Beautify(double number, int detail) {
    const double rounded = RoundForDisplay(number, detail);
    // The sign is left off so that it is not counted as a digit when grouping.
    std::string digits = fmt::format("{0:.{1}f}", std::fabs(rounded), detail);
    std::size_t point = digits.find('.');
    std::size_t integerEnd = point == std::string::npos ? digits.size() : point;
    std::string grouped;
    for (std::size_t i = 0; i < integerEnd; ++i) {
        // A comma goes in where a multiple of three digits remains: in "12000" that is before
        // index 2. The i > 0 test prevents a leading comma in "120".
        if (i > 0 && (integerEnd - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    grouped += digits.substr(integerEnd);
    // The sign follows the rounded value, so -0.2 without decimals prints "0".
    return (rounded < 0 ? "-" : "") + grouped;
}

std::string Beautify1(double number) { return Beautify(number, 1); }
std::string Beautify2(double number) { return Beautify(number, 2); }

std::string MinSec(float second) {
    // Minutes never roll over into hours: 3725 seconds gives "62:05".
    const double minutes = std::trunc(second / 60.0f);
    const double rest = std::fmod(static_cast<double>(second), 60.0);
    return Padded(minutes, 2, 0) + ":" + Padded(rest, 2, 0);
}

std::string MinSec2(float second) {
    const double minutes = std::trunc(second / 60.0f);
    const double rest = std::fmod(static_cast<double>(second), 60.0);
    return Padded(minutes, 2, 0) + ":" + Padded(rest, 2, 2);
}

// Seconds are not split into minutes, so 75.5 prints "75.50".
std::string Second2(float second) { return Padded(second, 2, 2); }

}  // namespace Quor::Utils::StringUtil
