// Paragraph analysis: resolved directions, runs in drawing order, and where lines may break.
#include "platform/render/paragraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The runs of a whole paragraph in drawing order, as "text" strings, left to right.
std::vector<std::string> VisualRuns(const std::string& s, bool* rtl = nullptr) {
  Paragraph p;
  p.Analyse(s);
  std::vector<TextRun> runs;
  p.Runs(0, p.size(), runs);
  std::vector<int> order;
  Paragraph::VisualOrder(runs, p.rtl(), order);
  std::vector<std::string> out;
  for (int i : order) {
    const TextRun& r = runs[static_cast<size_t>(i)];
    out.push_back(s.substr(p.ByteOf(r.begin), p.ByteOf(r.end) - p.ByteOf(r.begin)));
  }
  if (rtl) *rtl = p.rtl();
  return out;
}

TEST(ParagraphTest, RunsAreDrawnInBidirectionalOrder) {
  struct Case {
    std::string text;
    bool rtl;
    std::vector<std::string> visual;
  } cases[] = {
      {"Hello world", false, {"Hello world"}},
      {"abc \u05D0\u05D1\u05D2 def", false, {"abc ", "\u05D0\u05D1\u05D2", " def"}},
      // Neutrals between two directions take the paragraph's; Latin and digits read left to right.
      {"\u0645\u0631\u062D\u0628\u0627 Kickback 2", true, {"Kickback 2", "\u0645\u0631\u062D\u0628\u0627 "}},
      {"\u0627\u0644\u0646\u062A\u064A\u062C\u0629 123", true, {"123", "\u0627\u0644\u0646\u062A\u064A\u062C\u0629 "}},
      {"123 \u0646\u0642\u0637\u0629", true, {" \u0646\u0642\u0637\u0629", "123"}},
      {"\u0639\u062F\u062F 5 \u0646\u0642\u0627\u0637",
       true,
       {" \u0646\u0642\u0627\u0637", "5", "\u0639\u062F\u062F "}},
      {"Score: 120 \u0646\u0642\u0637\u0629!", false, {"Score: 120 ", "\u0646\u0642\u0637\u0629", "!"}},
      // Arabic-Indic digits stay left to right too (and keep the Arabic font: a run of their own).
      {"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 \u0661\u0662",
       true,
       {"\u0661\u0662", "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 "}},
      {"\u0928\u092E\u0938\u094D\u0924\u0947 Hi", false, {"\u0928\u092E\u0938\u094D\u0924\u0947 ", "Hi"}},
  };
  for (const Case& c : cases) {
    bool rtl = false;
    EXPECT_EQ(VisualRuns(c.text, &rtl), c.visual) << c.text;
    EXPECT_EQ(rtl, c.rtl) << c.text;
  }
}

TEST(ParagraphTest, LinesBreakAfterSpacesBetweenThaiWordsAndBetweenCjkClusters) {
  struct Case {
    std::string text;
    std::vector<int> breaksAfter;  // character indices
  } cases[] = {
      {"hello big world", {5, 9}},
      {"two  spaces", {4}},  // after the last of the spaces
      // Thai breaks between words only (the dictionary's), never inside one.
      {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", {}},                                          // one word
      {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01", {5, 8}},  // three
      {"\u0E15\u0E23\u0E27\u0E08\u0E2A\u0E2D\u0E1A\u0E01\u0E32\u0E23\u0E40\u0E0A\u0E37\u0E48\u0E2D\u0E21"
       "\u0E15\u0E48\u0E2D",
       {6, 9, 15}},
      // Loma's alternative glyphs (the lowered tone mark of the Thai adjuster) read as their letters.
      {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01\u0E15\u0E48\u0E2D", {5, 8, 11}},
      {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01\u0E15\uF70A\u0E2D", {5, 8, 11}},
      {"\u4F60\u597D\u3002\u4E16\u754C", {0, 2, 3}},  // not before the full stop
      {"\u3061\u3087\u3063\u3068", {2}},              // not before small kana
      {"\u0928\u092E\u0938\u094D\u0924\u0947", {}},   // Hindi breaks only at spaces
  };
  for (const Case& c : cases) {
    Paragraph p;
    p.Analyse(c.text);
    std::vector<int> got;
    for (int i = 0; i < p.size(); ++i)
      if (p.chars()[static_cast<size_t>(i)].breakAfter) got.push_back(i);
    EXPECT_EQ(got, c.breaksAfter) << c.text;
  }
}

TEST(ParagraphTest, ClustersKeepMarksAndConjunctsTogether) {
  Paragraph p;
  p.Analyse("\u0938\u094D\u0924\u0947a\u0301");  // s + virama + t + e-sign, a + acute
  std::vector<bool> ends;
  for (const auto& c : p.chars()) ends.push_back(c.clusterEnd);
  EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true, false, true}));
}

TEST(ParagraphTest, MalformedUtf8BecomesReplacementCharacters) {
  Paragraph p;
  p.Analyse("a\xFF\xC3(b\xE2\x82");
  std::vector<char32_t> cps;
  for (const auto& c : p.chars()) cps.push_back(c.cp);
  EXPECT_EQ(cps, (std::vector<char32_t>{'a', 0xFFFD, 0xFFFD, '(', 'b', 0xFFFD, 0xFFFD}));
}

TEST(ParagraphTest, KanaAndHangulAreNoticed) {
  Paragraph p;
  p.Analyse("\u65E5\u672C\u8A9E\u306E");
  EXPECT_TRUE(p.hasKana());
  EXPECT_FALSE(p.hasHangul());
  p.Analyse("\uD55C\uAD6D\uC5B4");
  EXPECT_TRUE(p.hasHangul());
}

}  // namespace
