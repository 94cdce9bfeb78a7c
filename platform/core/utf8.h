// UTF-8 to code points and back: the one decoder of the engine (text layout, the text
// adjusters, the terms table and the Java bridge all read through it). A malformed sequence —
// a bad lead byte, a cut-off or broken sequence, an overlong form, a surrogate or a value past
// U+10FFFF — reads as U+FFFD and takes one byte, so decoding goes on after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at s[i]; moves i past it. `valid` (when given) tells whether the
// bytes were well-formed. i must be below s.size().
char32_t Next(std::string_view s, size_t& i, bool* valid = nullptr);
std::u32string Decode(std::string_view s);
bool IsValid(std::string_view s);

void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);

}  // namespace Utf8
