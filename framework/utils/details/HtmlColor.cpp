/*
 * Turns a colour text into an `Engine::Color` by one of two paths: a leading '#' selects the hex
 * parser, and other text is lower-cased and looked up in a name table. Both paths meet in a packed
 * 32-bit value, red in the top byte and alpha in the lowest, which `FromRgba` unpacks. Text that
 * fits neither path gives nullopt; surrounding spaces are not trimmed.
 */
#include "framework/utils/details/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

namespace Quor::Utils::Details {
namespace {

// Names must be lower case to match the lowered input. The array size must equal the entry count:
// a spare slot would have an empty name and match empty text.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors{{
    {"red", 0xff0000ffu},     {"cyan", 0x00ffffffu},    {"blue", 0x0000ffffu},   {"darkblue", 0x0000a0ffu},
    {"lightblue", 0xadd8e6ffu}, {"purple", 0x800080ffu}, {"yellow", 0xffff00ffu}, {"lime", 0x00ff00ffu},
    {"fuchsia", 0xff00ffffu}, {"white", 0xffffffffu},   {"silver", 0xc0c0c0ffu}, {"grey", 0x808080ffu},
    {"black", 0x000000ffu},   {"orange", 0xffa500ffu},  {"brown", 0xa52a2affu},  {"maroon", 0x800000ffu},
    {"green", 0x008000ffu},   {"olive", 0x808000ffu},   {"navy", 0x000080ffu},   {"teal", 0x008080ffu},
    {"aqua", 0x00ffffffu},    {"magenta", 0xff00ffffu},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Scales each byte to 0..1: 0xffa500ff becomes about (1, 0.647, 0, 1).
Engine::Color FromRgba(std::uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Engine::Color> ParseHex(std::string_view digits) {
    // Checking the length first keeps the writes within the eight slots of `values`.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    std::uint32_t rgba = 0;
    switch (digits.size()) {
        case 3:
        case 4:
            // Short forms double each digit: #f80 is #ff8800.
            for (std::size_t i = 0; i < 4; ++i) {
                // Multiplying by 17 repeats the digit: 8 * 17 = 136 = 0x88. A missing fourth digit
                // counts as f, so alpha is opaque.
                int v = i < digits.size() ? values[i] : 0xf;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v * 17);
            }
            return FromRgba(rgba);
        case 6:
        case 8:
            for (std::size_t i = 0; i < 8; i += 2) {
                // Joins two digits: "a5" is 10 * 16 + 5 = 165. Without an alpha pair, 0xff makes
                // it opaque.
                int v = i < digits.size() ? values[i] * 16 + values[i + 1] : 0xff;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
            }
            return FromRgba(rgba);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Engine::Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        return ParseHex(text.substr(1));
    }
    std::string lower(text);
    // Taking `unsigned char` matters because `std::tolower` is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, rgba] : kNamedColors) {
        if (name == lower) return FromRgba(rgba);
    }
    return std::nullopt;
}

}  // namespace Quor::Utils::Details
