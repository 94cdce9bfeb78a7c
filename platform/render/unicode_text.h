// Character classes the text layout needs: UTF-8 decoding, the script of a character (which
// font draws it), combining marks, digits and line-break rules. A small table of the scripts the
// game's languages use, not a full Unicode database.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class Script : uint8_t {
  Common,  // spaces, punctuation, symbols, digits: they take the script of their neighbours
  Latin,
  Cyrillic,
  Greek,
  Arabic,
  Hebrew,
  Devanagari,
  Thai,
  Han,
  Kana,
  Hangul,
};

// Which regional glyph forms draw Han characters (simplified / traditional Chinese, Japanese, Korean).
enum class CjkVariant : uint8_t { SC, TC, JP, KR };

namespace Unicode {

struct Char {
  char32_t cp;
  uint32_t byte;  // offset of its first byte in the decoded string
};

// Decodes UTF-8 into out (cleared first). Malformed bytes become U+FFFD, one per byte.
void Decode(std::string_view utf8, std::vector<Char>& out);

Script ScriptOf(char32_t c);
// Combining marks and joiners: they belong to the character before them.
bool IsMark(char32_t c);
// Digits that stay left to right inside right-to-left text.
bool IsDigit(char32_t c);
// Spaces a line may break after (and that are dropped at the end of a line).
bool IsSpace(char32_t c);
bool IsRightToLeft(Script s);
// Scripts written without spaces between words: a line may break between any two clusters.
bool BreaksBetweenClusters(Script s);
// Punctuation that must not start a line (closing marks, small kana) or end one (opening marks);
// also Thai vowels that are written before or after their consonant.
bool NoBreakBefore(char32_t c);
bool NoBreakAfter(char32_t c);
// The ISO 15924 tag HarfBuzz shapes the script with ("Latn", "Arab", ...).
const char* ScriptTag(Script s);

}  // namespace Unicode
