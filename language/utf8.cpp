/*
 * Converts between UTF-8 and code points: decoding delegates to Unicode::Decode and keeps just the
 * code points, while encoding appends them one by one.
 */
#include "language/utf8.h"

#include <vector>

#include "platform/render/unicode_text.h"

namespace Utf8 {

std::u32string Decode(std::string_view utf8) {
  std::vector<Unicode::Char> chars;
  Unicode::Decode(utf8, chars);
  std::u32string out;
  out.reserve(chars.size());
  for (const Unicode::Char& c : chars) out += c.cp;
  return out;
}

// Picks the shortest form by range and puts six bits in each trailing byte. U+0E48 takes the
// three-byte branch and becomes E0 B9 88.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  // Three bytes cover any code point below U+10000; longer ones may make the string grow.
  out.reserve(text.size() * 3);
  for (char32_t c : text) Append(out, c);
  return out;
}

}  // namespace Utf8
