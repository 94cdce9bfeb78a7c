/*
 * Turns UTF-8 into code points and classifies each one by fixed tables and range checks. Decode
 * keeps the byte offset beside each code point, so a result found on code points can be traced
 * back to the source string. The classifiers take a single code point or script and hold no state,
 * so they can be called in any order. Marks and line-break rules go through one binary search over
 * sorted tables, while scripts come from a chain of comparisons.
 */
#include "platform/render/unicode_text.h"

#include <algorithm>
#include <iterator>

#include "platform/core/utf8.h"

namespace Unicode {
namespace {

struct Range {
  char32_t lo, hi;
};

// For 0x05C0 in kMarks the search stops at {0x05C1, 0x05C2}; the range before it ends at 0x05BF,
// so the answer is false.
template <size_t N>
bool InRanges(const Range (&table)[N], char32_t c) {
  // Tables are sorted: binary search for the last range starting at or before c.
  auto it =
      std::upper_bound(std::begin(table), std::end(table), c, [](char32_t v, const Range& r) { return v < r.lo; });
  // A character below the first range yields begin, which has no predecessor to look at.
  return it != std::begin(table) && c <= std::prev(it)->hi;
}

// Keep the ranges ascending and without overlap, both here and in the two tables below: InRanges
// looks at one candidate range, so an entry out of order can hide others.
constexpr Range kMarks[] = {
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},
    {0x05C7, 0x05C7},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0670, 0x0670},
    {0x06D6, 0x06DC},
    {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},
    {0x06EA, 0x06ED},
    {0x08D3, 0x08E1},
    {0x08E3, 0x08FF},
    {0x0900, 0x0903},
    {0x093A, 0x093C},
    {0x093E, 0x094F},
    {0x0951, 0x0957},
    {0x0962, 0x0963},
    {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200C, 0x200D},
    {0x20D0, 0x20FF},
    {0x3099, 0x309A},
    {0xA8E0, 0xA8F1},
    // Loma's shifted Thai vowels and tone marks (the Thai adjuster emits them); U+F700 and
    // U+F70F are consonants without their lower part, so they are bases.
    {0xF701, 0xF70E},
    {0xF710, 0xF71A},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0xE0100, 0xE01EF},
};

constexpr Range kNoBreakBefore[] = {
    {'!', '!'},       {')', ')'},       {',', ','},       {'.', '.'},       {':', ';'},       {'?', '?'},
    {']', ']'},       {'}', '}'},       {0x0E30, 0x0E30}, {0x0E32, 0x0E33}, {0x0E45, 0x0E46},  // Thai vowels after the
                                                                                               // consonant, repetition
    {0x2019, 0x2019}, {0x201D, 0x201D}, {0x2026, 0x2026}, {0x3001, 0x3002}, {0x3005, 0x3005}, {0x3009, 0x3009},
    {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3015, 0x3015}, {0x3041, 0x3041},
    {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063}, {0x3083, 0x3083},
    {0x3085, 0x3085}, {0x3087, 0x3087}, {0x308E, 0x308E}, {0x309D, 0x309E}, {0x30A1, 0x30A1}, {0x30A3, 0x30A3},
    {0x30A5, 0x30A5}, {0x30A7, 0x30A7}, {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3}, {0x30E5, 0x30E5},
    {0x30E7, 0x30E7}, {0x30EE, 0x30EE}, {0x30F5, 0x30F6}, {0x30FB, 0x30FE}, {0xFF01, 0xFF01}, {0xFF09, 0xFF09},
    {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D},
};

// A character may be absent from both break tables, and then neither forbids a break beside it.
constexpr Range kNoBreakAfter[] = {
    {'(', '('},       {'[', '['},       {'{', '{'},       {0x0E40, 0x0E44},  // Thai vowels written before the consonant
    {0x2018, 0x2018}, {0x201C, 0x201C}, {0x3008, 0x3008}, {0x300A, 0x300A}, {0x300C, 0x300C}, {0x300E, 0x300E},
    {0x3010, 0x3010}, {0x3014, 0x3014}, {0xFF08, 0xFF08}, {0xFF3B, 0xFF3B}, {0xFF5B, 0xFF5B},
};

}  // namespace

void Decode(std::string_view s, std::vector<Char>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    // The offset is saved first because Utf8::Next moves i past the character. For "é!" the
    // offsets are 0 and 2.
    const auto at = static_cast<uint32_t>(i);
    out.push_back({Utf8::Next(s, i), at});
  }
}

// The order of the tests matters: those with only an upper bound rely on the earlier lines having
// returned for everything lower. Code points in the gaps between the later ranges fall through to
// Common.
Script ScriptOf(char32_t c) {
  // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61, while '[' (0x5B)
  // becomes 0x7B, just past 'z'.
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Script::Latin : Script::Common;
  // The multiplication and division signs, U+00D7 and U+00F7, sit among the accented letters and
  // are excluded one by one.
  if (c < 0x0250) return (c >= 0x00C0 && c != 0xD7 && c != 0xF7) ? Script::Latin : Script::Common;
  if (c < 0x02B0) return Script::Latin;
  if (c < 0x0370) return Script::Common;  // modifier letters; marks are told apart by IsMark
  if (c < 0x0400) return Script::Greek;
  if (c < 0x0530) return Script::Cyrillic;
  if (c >= 0x0590 && c < 0x0600) return Script::Hebrew;
  if (c >= 0x0600 && c < 0x0700) return Script::Arabic;
  if (c >= 0x0750 && c < 0x0780) return Script::Arabic;
  if (c >= 0x08A0 && c < 0x0900) return Script::Arabic;
  if (c >= 0x0900 && c < 0x0980) return Script::Devanagari;
  if (c >= 0x0E00 && c < 0x0E80) return Script::Thai;
  if (c >= 0x1100 && c < 0x1200) return Script::Hangul;
  if (c >= 0x1C80 && c < 0x1C90) return Script::Cyrillic;
  if (c >= 0x1E00 && c < 0x1F00) return Script::Latin;
  if (c >= 0x1F00 && c < 0x2000) return Script::Greek;
  if (c >= 0x2DE0 && c < 0x2E00) return Script::Cyrillic;
  if (c >= 0x2E80 && c < 0x2FE0) return Script::Han;
  if (c >= 0x3000 && c < 0x3040) return Script::Han;  // CJK punctuation needs the CJK font
  if (c >= 0x3040 && c < 0x3100) return Script::Kana;
  if (c >= 0x3130 && c < 0x3190) return Script::Hangul;
  if (c >= 0x31F0 && c < 0x3200) return Script::Kana;
  if (c >= 0x3400 && c < 0x4DC0) return Script::Han;
  if (c >= 0x4E00 && c < 0xA000) return Script::Han;
  if (c >= 0xA640 && c < 0xA6A0) return Script::Cyrillic;
  if (c >= 0xA8E0 && c < 0xA900) return Script::Devanagari;
  if (c >= 0xA960 && c < 0xA980) return Script::Hangul;
  if (c >= 0xAC00 && c < 0xD800) return Script::Hangul;
  if (c >= 0xF700 && c <= 0xF71A) return Script::Thai;  // Loma's alternative glyphs
  if (c >= 0xF900 && c < 0xFB00) return Script::Han;
  if (c >= 0xFB1D && c < 0xFB50) return Script::Hebrew;
  if (c >= 0xFB50 && c < 0xFE00) return Script::Arabic;
  if (c >= 0xFE70 && c < 0xFEFF) return Script::Arabic;
  if (c >= 0xFF00 && c < 0xFF66) return Script::Han;  // full-width forms
  if (c >= 0xFF66 && c < 0xFFA0) return Script::Kana;
  if (c >= 0x20000 && c < 0x40000) return Script::Han;
  return Script::Common;
}

bool IsMark(char32_t c) { return InRanges(kMarks, c); }

// ASCII digits and the two Arabic digit sets; Thai and Devanagari digits are not included.
bool IsDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// Includes the ideographic space and the zero-width space. The no-break space U+00A0 is absent, so
// it gives no break opportunity here.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B; }

bool IsRightToLeft(Script s) { return s == Script::Arabic || s == Script::Hebrew; }

// Hangul is left out because Korean puts spaces between words.
bool BreaksBetweenClusters(Script s) { return s == Script::Thai || s == Script::Han || s == Script::Kana; }

bool NoBreakBefore(char32_t c) { return InRanges(kNoBreakBefore, c); }
bool NoBreakAfter(char32_t c) { return InRanges(kNoBreakAfter, c); }

// Common has no tag of its own here and is shaped as Latin. The switch has no default, so a
// compiler can warn when a new script is not handled.
const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Greek:
      return "Grek";
    case Script::Arabic:
      return "Arab";
    case Script::Hebrew:
      return "Hebr";
    case Script::Devanagari:
      return "Deva";
    case Script::Thai:
      return "Thai";
    case Script::Han:
      return "Hani";
    case Script::Kana:
      return "Kana";
    case Script::Hangul:
      return "Hang";
    case Script::Common:
    case Script::Latin:
      break;
  }
  return "Latn";
}

}  // namespace Unicode
