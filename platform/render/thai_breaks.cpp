/*
 * Finds Thai word boundaries by copying the run into libthai's character type, with Loma's glyph
 * codes turned back into standard letters, and keeping the boundaries that fall inside the run.
 * The mapping is one code point to one, so libthai's positions index the caller's text directly.
 */
#include "platform/render/thai_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#include <thai/thwchar.h>

#include "platform/core/log.h"

namespace ThaiBreaks {
namespace {

// The letter that one of Loma's alternative glyphs (U+F700..U+F71A) draws.
char32_t Standard(char32_t c) {
  if (c < 0xF700 || c > 0xF71A) return c;
  if (c == 0xF700) return 0x0E10;                                // THO THAN without its tail
  if (c == 0xF70F) return 0x0E0D;                                // YO YING without its tail
  // The offset into the block carries over: U+F706 is one past U+F705, so it gives U+0E49.
  if (c >= 0xF705 && c <= 0xF709) return 0x0E48 + (c - 0xF705);  // tone marks, lowered left
  if (c >= 0xF70A && c <= 0xF70E) return 0x0E48 + (c - 0xF70A);  // tone marks, lowered
  if (c >= 0xF713 && c <= 0xF717) return 0x0E48 + (c - 0xF713);  // tone marks, left
  if (c >= 0xF718 && c <= 0xF71A) return 0x0E38 + (c - 0xF718);  // lower vowels, lowered
  switch (c) {
    case 0xF701:
      return 0x0E34;
    case 0xF702:
      return 0x0E35;
    case 0xF703:
      return 0x0E36;
    case 0xF704:
      return 0x0E37;
    case 0xF710:
      return 0x0E31;
    case 0xF711:
      return 0x0E4D;
    case 0xF712:
      return 0x0E47;
    default:
      return c;
  }
}

// A failed load leaves null in the static, so loading is tried once and Find returns false from
// then on.
ThBrk* Breaker() {
  static ThBrk* breaker = [] {
    ThBrk* b = th_brk_new(nullptr);
    if (!b) Log::Warning("Text: the Thai word dictionary could not be loaded; Thai lines break between any letters");
    return b;
  }();
  return breaker;
}

}  // namespace

bool Find(const char32_t* text, size_t count, std::vector<int>& breaks) {
  breaks.clear();
  ThBrk* breaker = Breaker();
  if (!breaker) return false;
  // The extra zero ends the string, since the libthai call takes no length.
  std::vector<thwchar_t> wide(count + 1, 0);
  for (size_t i = 0; i < count; ++i) wide[i] = static_cast<thwchar_t>(Standard(text[i]));
  std::vector<int> positions(count + 1);
  const int found = th_brk_wc_find_breaks(breaker, wide.data(), positions.data(), positions.size());
  // Positions 0 and count are the ends of the run, not breaks inside it.
  for (int k = 0; k < found; ++k)
    if (positions[static_cast<size_t>(k)] > 0 && positions[static_cast<size_t>(k)] < static_cast<int>(count))
      breaks.push_back(positions[static_cast<size_t>(k)]);
  return true;
}

}  // namespace ThaiBreaks
