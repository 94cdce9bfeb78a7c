// Thai tone marks and vowel signs moved to the alternative glyphs of the Thai font (Loma has
// them at U+F700..U+F71A): tone marks sit lower when nothing is above the consonant, marks
// shift left over consonants with an ascender, and lower vowels drop under consonants with a
// descender. One left-to-right pass with a look-back of two and a look-ahead of one.
#pragma once

#include <string>
#include <string_view>

class ThaiFontAdjuster {
 public:
  // True if any character of the text is Thai (U+0E00..U+0E7F).
  static bool IsThaiString(std::string_view utf8);
  // The adjusted text. Works on UTF-8; characters outside Thai pass through unchanged.
  static std::string Adjust(std::string_view utf8);
  static std::u32string Adjust(std::u32string_view s);

 private:
  static bool IsTop(char32_t c);       // tone marks
  static bool IsLower(char32_t c);     // lower vowels
  static bool IsBase(char32_t c);      // consonants (and SARA E, SARA AE)
  static bool IsBaseAsc(char32_t c);   // consonants with an ascender
  static bool IsBaseDesc(char32_t c);  // consonants with a descender
  static bool IsUpper(char32_t c);     // upper vowels and signs
};
