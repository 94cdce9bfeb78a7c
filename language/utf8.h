// UTF-8 to code points and back, for the text adjusters (malformed bytes become U+FFFD).
#pragma once

#include <string>
#include <string_view>

namespace Utf8 {
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);
}  // namespace Utf8
