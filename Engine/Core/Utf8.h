#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t ReplacementChar = 0xFFFD;

// Decodes UTF-8. Malformed input never stops decoding: each maximal invalid part (a stray byte, a
// truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD.
std::u32string Decode(std::string_view text);

// Appends one code point as UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
void Append(char32_t codepoint, std::string& out);
std::string Encode(std::u32string_view text);

} // namespace engine::utf8
