/*
 * Decodes and encodes UTF-8. Decode and IsValid step through the text with Next, which moves at
 * least one byte on each call, so their loops end. Encode hands each code point to Append, which
 * picks one to four bytes by its size.
 */
#include "platform/core/utf8.h"

namespace Utf8 {

char32_t Next(std::string_view s, size_t& i, bool* valid) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char b = p[i];
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // The length test comes first so that the loop below never reads past the end of s.
  bool ok = len > 0 && i + len <= s.size();
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; ok && k < len; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) ok = false;
    cp = (cp << 6) | (p[i + k] & 0x3F);
  }
  // Smallest code point allowed for each length: C0 AF decodes to 0x2F, below 0x80, so it is
  // rejected as overlong.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (valid) *valid = ok;
  if (!ok) {
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += Next(s, i);
  return out;
}

bool IsValid(std::string_view s) {
  bool ok = true;
  // Stops at the first bad sequence, before a later good one could set ok again.
  for (size_t i = 0; i < s.size() && ok;) Next(s, i, &ok);
  return ok;
}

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
  out.reserve(text.size() * 3);
  for (char32_t c : text) Append(out, c);
  return out;
}

}  // namespace Utf8
