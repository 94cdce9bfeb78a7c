#include "language/thai_font_adjuster.h"

#include <utility>

#include "platform/core/utf8.h"

namespace {

// The shifted-left forms of the upper vowels and signs.
constexpr std::pair<char32_t, char32_t> kUpperLeft[] = {{0x0E31, 0xF710}, {0x0E34, 0xF701}, {0x0E35, 0xF702},
                                                        {0x0E36, 0xF703}, {0x0E37, 0xF704}, {0x0E47, 0xF712},
                                                        {0x0E4D, 0xF711}};

}  // namespace

bool ThaiFontAdjuster::IsTop(char32_t c) { return c >= 0x0E48 && c <= 0x0E4C; }
bool ThaiFontAdjuster::IsLower(char32_t c) { return c >= 0x0E38 && c <= 0x0E3A; }
bool ThaiFontAdjuster::IsBase(char32_t c) { return (c >= 0x0E01 && c <= 0x0E30) || c == 0x0E40 || c == 0x0E41; }
bool ThaiFontAdjuster::IsBaseAsc(char32_t c) { return c == 0x0E1B || c == 0x0E1D || c == 0x0E1F || c == 0x0E2C; }
bool ThaiFontAdjuster::IsBaseDesc(char32_t c) { return c == 0x0E0E || c == 0x0E0F; }
bool ThaiFontAdjuster::IsUpper(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47 || c == 0x0E4D;
}

bool ThaiFontAdjuster::IsThaiString(std::string_view utf8) {
  // Thai is E0 B8 80..E0 B9 BF in UTF-8: look at the bytes, no decoding needed.
  for (size_t i = 0; i + 1 < utf8.size(); ++i)
    if (static_cast<unsigned char>(utf8[i]) == 0xE0 &&
        (static_cast<unsigned char>(utf8[i + 1]) == 0xB8 || static_cast<unsigned char>(utf8[i + 1]) == 0xB9))
      return true;
  return false;
}

std::string ThaiFontAdjuster::Adjust(std::string_view utf8) { return Utf8::Encode(Adjust(Utf8::Decode(utf8))); }

std::u32string ThaiFontAdjuster::Adjust(std::u32string_view s) {
  // The variants sit at fixed distances from the marks they replace.
  constexpr char32_t kToneLowered = 0xF70A - 0x0E48;
  constexpr char32_t kToneLoweredLeft = 0xF705 - 0x0E48;
  constexpr char32_t kToneLeft = 0xF713 - 0x0E48;
  constexpr char32_t kLowerLowered = 0xF718 - 0x0E38;
  constexpr char32_t kSaraAm = 0x0E33, kSaraAa = 0x0E32, kNikhahit = 0x0E4D, kNikhahitLeft = 0xF711;

  const size_t n = s.size();
  std::u32string out;
  out.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (IsTop(c) && i > 0) {
      char32_t b = s[i - 1];
      if (IsLower(b) && i > 1) b = s[i - 2];  // look through one lower vowel
      if (IsBase(b)) {
        const bool followedByAm = i < n - 1 && (s[i + 1] == kSaraAm || s[i + 1] == kNikhahit);
        if (IsBaseAsc(b)) {
          if (followedByAm) {
            // SARA AM's ring goes left of the tone mark, its AA part after it.
            out += kNikhahitLeft;
            out += c + kToneLeft;
            ++i;
            if (s[i] == kSaraAm) out += kSaraAa;
            continue;
          }
          c += kToneLoweredLeft;
        } else if (!followedByAm) {
          c += kToneLowered;
        }
      }
      if (i > 1 && IsUpper(s[i - 1]) && IsBaseAsc(s[i - 2])) c += kToneLeft;
      out += c;
    } else if (IsUpper(c) && i > 0 && IsBaseAsc(s[i - 1])) {
      for (const auto& [upper, left] : kUpperLeft)
        if (c == upper) out += left;
    } else if (IsLower(c) && i > 0 && IsBaseDesc(s[i - 1])) {
      out += c + kLowerLowered;
    } else if (c == 0x0E10 && i < n - 1 && IsLower(s[i + 1])) {
      out += 0xF700;  // THO THAN without its lower part
    } else if (c == 0x0E0D && i < n - 1 && IsLower(s[i + 1])) {
      out += 0xF70F;  // YO YING without its lower part
    } else {
      out += c;
    }
  }
  return out;
}
