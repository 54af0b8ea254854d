// UTF-8 decoding for text drawing: turns bytes into code points, never failing.
// Start with `DecodeUtf8(text)`; broken sequences become U+FFFD so a bad label still draws.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The replacement character drawn for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Code points of `text`; each invalid, overlong or truncated sequence gives one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// The same into `out` (replaced), whose storage is reused: text drawn every frame allocates
/// nothing once its buffer has grown.
void DecodeUtf8(std::string_view text, std::u32string& out);

/// UTF-8 bytes of one code point (invalid code points give U+FFFD).
std::string EncodeUtf8(char32_t codePoint);

}  // namespace Engine
