// The engine's one UTF-8 decoder: well-formed text round-trips; every kind of malformed byte
// sequence reads as U+FFFD taking one byte, so what follows it still decodes.
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, WellFormedTextRoundTrips) {
  const std::string text = "A\u00E9\u0E01\u0915\u094D\u0937\U0001F3C0";  // 1-, 2-, 3- and 4-byte forms
  const std::u32string points = Utf8::Decode(text);
  EXPECT_EQ(points, (std::u32string{U'A', 0xE9, 0x0E01, 0x0915, 0x094D, 0x0937, 0x1F3C0}));
  EXPECT_EQ(Utf8::Encode(points), text);
  EXPECT_TRUE(Utf8::IsValid(text));
  EXPECT_TRUE(Utf8::IsValid(""));
}

TEST(Utf8Test, MalformedSequencesReadAsReplacementOneByteAtATime) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"stray continuation", "\x80x", {0xFFFD, U'x'}},
      {"bad lead byte", "\xFFx", {0xFFFD, U'x'}},
      {"cut off at the end", "x\xE0\xA4", {U'x', 0xFFFD, 0xFFFD}},
      {"broken by a plain byte", "\xE0\xA4x", {0xFFFD, 0xFFFD, U'x'}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
    EXPECT_FALSE(Utf8::IsValid(c.bytes)) << c.name;
  }
  size_t i = 0;
  bool valid = true;
  EXPECT_EQ(Utf8::Next("\xC3\xA9", i, &valid), 0xE9u);
  EXPECT_TRUE(valid);
  EXPECT_EQ(i, 2u);
}

}  // namespace
