// Text: every script gets ink from a font that has its glyphs, right-to-left lines run from the
// right, alignment, wrap (also without spaces), autosize and line spacing.
#include <SDL_ttf.h>

#include <string>

#include "platform/render/sdl_text_layout.h"
#include "platform/render/text_renderer.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// Text is tested in two ways: by drawing it and looking for pixels that differ from the
// background, and by asking the layout or TextRenderer::Measure for fonts and sizes, which takes
// no frame. MakeText puts a text on a canvas shared by the whole test, and InkIn scans a canvas
// rect of the capture for the bounds of its ink. Tests that draw case after case deactivate each
// text before the next one, because a text left active would add its ink to later captures.
class TextRenderTest : public RenderTest {
 protected:
  // The language is set by a static call, so a change would outlast the test that made it.
  ~TextRenderTest() override { TextRenderer::SetCjkLanguage("zh"); }

  Text& MakeText(const std::string& s, float x, float y, float w, float h, float size = 64) {
    // The first call makes the canvas and later calls reuse it, so all texts of a test are
    // siblings on one canvas.
    Canvas& canvas = canvas_ ? *canvas_ : *(canvas_ = &MakeCanvas());
    Text& t = MakeElement(canvas.gameObject(), x, y, w, h, "Text").AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = Color::white();
    return t;
  }

  // Columns and rows (capture coordinates) that hold ink inside the canvas rect.
  struct Ink {
    // The bounds are inclusive, and -1 means that no ink was found.
    int left = -1, right = -1, top = -1, bottom = -1, pixels = 0;
    // Counted from the rect's left edge: entry i stands for capture column x + i.
    std::vector<bool> columns;
  };
  static Ink InkIn(const FrameCapture& cap, float x, float y, float w, float h) {
    Ink ink;
    int x0 = static_cast<int>(x), x1 = static_cast<int>(x + w);
    // Canvas y runs up and capture rows run down, so the rect's top edge gives the first row: y =
    // 800 with h = 300 becomes rows 820 to 1119.
    int y0 = static_cast<int>(1920 - y - h), y1 = static_cast<int>(1920 - y);
    ink.columns.assign(static_cast<size_t>(x1 - x0), false);
    for (int py = y0; py < y1; ++py)
      for (int px = x0; px < x1; ++px) {
        // The comparison is exact, so faint antialiased edges count as ink too.
        if (cap.At(px, py) == kBackgroundPixel) continue;
        ++ink.pixels;
        ink.columns[static_cast<size_t>(px - x0)] = true;
        // Rows are scanned from the top, so the first hit fixes the top and the latest one the
        // bottom. Columns start again in every row, so left and right need a minimum and a
        // maximum.
        if (ink.left < 0 || px < ink.left) ink.left = px;
        ink.right = std::max(ink.right, px);
        if (ink.top < 0) ink.top = py;
        ink.bottom = py;
      }
    return ink;
  }

  Canvas* canvas_ = nullptr;
};

struct Sample {
  const char* script;
  std::string text;
};
// The order matters: the font test below picks entries 3 to 10 by index, so a new sample belongs
// at the end.
const Sample kSamples[] = {
    {"Latin", "Kickback"},
    {"Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442"},
    {"Greek", "\u0393\u03B5\u03B9\u03AC"},
    {"Arabic", "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"},
    {"Hebrew", "\u05E9\u05DC\u05D5\u05DD"},
    {"Devanagari", "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E"},
    {"Thai", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01"},
    {"Thai alternative glyphs", "\u0E1B\uF701\u0E1B\uF713\u0E0D\u0E38\uF70F\uF718"},
    {"Chinese", "\u4F60\u597D\u4E16\u754C"},
    {"Japanese", "\u3053\u3093\u306B\u3061\u306F\u4E16\u754C"},
    {"Korean", "\uC548\uB155\uD558\uC138\uC694"},
};

TEST_F(TextRenderTest, EveryScriptDrawsInkInsideItsRect) {
  for (const Sample& s : kSamples) {
    Text& t = MakeText(s.text, 100, 800, 880, 300);
    FrameCapture cap = renderer.DrawAndCapture();
    Ink ink = InkIn(cap, 100, 800, 880, 300);
    // A floor well above zero, so that a stray mark does not pass as a drawn text.
    EXPECT_GT(ink.pixels, 400) << s.script;
    // The larger area surrounds the rect by 100 units at the sides and 200 above and below. Equal
    // counts mean that no ink lies in that margin.
    Ink around = InkIn(cap, 0, 600, 1080, 700);
    EXPECT_EQ(around.pixels, ink.pixels) << s.script << ": ink outside the rect";
    t.gameObject().SetActive(false);
  }
}

TEST_F(TextRenderTest, EachScriptIsShapedWithAFontThatHasItsGlyphs) {
  struct Case {
    std::string text;
    Text::Face face;
    CjkVariant hint;
    const char* family;  // of every run
  } cases[] = {
      {"Kickback", Text::Face::Body, CjkVariant::SC, "Noto Sans"},
      {"Kickback 123", Text::Face::Display, CjkVariant::SC, "League Spartan"},
      {"\u041F\u0440\u0438\u0432\u0435\u0442", Text::Face::Display, CjkVariant::SC,
       "Noto Sans"},  // no Cyrillic in the display face
      {kSamples[3].text, Text::Face::Body, CjkVariant::SC, "Noto Sans Arabic"},
      {kSamples[4].text, Text::Face::Body, CjkVariant::SC, "Noto Sans Hebrew"},
      {kSamples[5].text, Text::Face::Body, CjkVariant::SC, "Noto Sans Devanagari"},
      {kSamples[6].text, Text::Face::Body, CjkVariant::SC, "Loma"},
      {kSamples[7].text, Text::Face::Body, CjkVariant::SC, "Loma"},
      {kSamples[8].text, Text::Face::Body, CjkVariant::SC, "Noto Sans CJK SC"},
      {kSamples[8].text, Text::Face::Body, CjkVariant::JP, "Noto Sans CJK JP"},
      {kSamples[9].text, Text::Face::Body, CjkVariant::SC, "Noto Sans CJK JP"},  // kana: Japanese forms for the Han too
      {kSamples[10].text, Text::Face::Body, CjkVariant::SC, "Noto Sans CJK KR"},
  };
  TextLayout layout;
  for (const Case& c : cases) {
    TextStyle style;
    style.face = c.face;
    style.cjk = c.hint;
    layout.Build(c.text, style, 48, 0);
    // Without runs the loop below would check nothing and the case would pass.
    ASSERT_FALSE(layout.runs().empty()) << c.text;
    for (const auto& run : layout.runs()) {
      EXPECT_STREQ(TTF_FontFaceFamilyName(run.font), c.family) << c.text;
      std::vector<Unicode::Char> chars;
      // A run gives its range as byte offsets into the UTF-8 text, so the bytes are cut out first
      // and then decoded into characters.
      Unicode::Decode(std::string_view(c.text).substr(run.byteBegin, run.byteEnd - run.byteBegin), chars);
      for (const auto& ch : chars) {
        // A space needs no ink, so the font is not required to have a glyph for it.
        if (!Unicode::IsSpace(ch.cp)) {
          EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, ch.cp)) << c.text << ": U+" << std::hex << uint32_t(ch.cp);
        }
      }
    }
  }
}

TEST_F(TextRenderTest, RightToLeftTextStartsAtTheRight) {
  // A one-letter word, a space, then a long word: the gap tells where the first word went.
  struct Case {
    const char* name;
    std::string text;
    bool firstWordOnTheRight;
  } cases[] = {
      {"Arabic", "\u0627 \u0633\u0633\u0633\u0633\u0633\u0633\u0633", true},
      {"Hebrew", "\u05D5 \u05E9\u05E9\u05E9\u05E9\u05E9\u05E9", true},
      {"Latin", "I mmmmmmm", false},
  };
  for (const Case& c : cases) {
    Text& t = MakeText(c.text, 40, 800, 1000, 300, 80);
    Ink ink = InkIn(renderer.DrawAndCapture(), 40, 800, 1000, 300);
    ASSERT_GT(ink.pixels, 0) << c.name;
    // The widest run of empty columns between the ink's ends.
    int bestStart = -1, bestLen = 0;
    // Column indices start at the rect's left edge, x = 40, hence the subtraction. The body moves
    // x itself, since it steps over a whole gap at once.
    for (int x = ink.left - 40; x <= ink.right - 40;) {
      if (ink.columns[static_cast<size_t>(x)]) {
        ++x;
        continue;
      }
      // The scan of a gap needs no bounds check: the range ends at the ink's right edge, and that
      // column holds ink.
      int start = x;
      while (!ink.columns[static_cast<size_t>(x)]) ++x;
      if (x - start > bestLen) bestLen = x - start, bestStart = start;
    }
    // The gap must be wide enough to be the space between the words and not one between two
    // letters.
    ASSERT_GT(bestLen, 5) << c.name;
    // Back in capture coordinates: a gap from index 30 with length 20 has its centre at 40 + 30 +
    // 10 = 80. The short word lies on the side to which the gap is shifted from the ink's centre.
    float gapCentre = 40 + bestStart + bestLen / 2.0f;
    float inkCentre = (ink.left + ink.right) / 2.0f;
    EXPECT_EQ(gapCentre > inkCentre, c.firstWordOnTheRight) << c.name;
    t.gameObject().SetActive(false);
  }
}

TEST_F(TextRenderTest, AlignmentPlacesTheBlockInTheRect) {
  struct Case {
    Text::Alignment alignment;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  } cases[] = {
      {Text::Alignment::UpperLeft, 0, 0},
      {Text::Alignment::MiddleCenter, 1, 1},
      {Text::Alignment::LowerRight, 2, 2},
      {Text::Alignment::MiddleRight, 2, 1},
  };
  const float x = 100, y = 600, w = 880, h = 600;
  for (const Case& c : cases) {
    Text& t = MakeText("Kickback", x, y, w, h, 80);
    t.alignment = c.alignment;
    Ink ink = InkIn(renderer.DrawAndCapture(), x, y, w, h);
    ASSERT_GT(ink.pixels, 0);
    float top = 1920 - y - h, bottom = 1920 - y;
    // Left, centre and right are 100, 540 and 980 here, and the rows below are 720, 1020 and 1320.
    // Each case compares the matching edge or centre of the ink.
    const float expectedX[3] = {x, x + w / 2, x + w};
    const float inkX[3] = {static_cast<float>(ink.left), (ink.left + ink.right) / 2.0f, static_cast<float>(ink.right)};
    EXPECT_NEAR(inkX[c.column], expectedX[c.column], 12) << static_cast<int>(c.alignment);
    const float expectedY[3] = {top, (top + bottom) / 2, bottom};
    const float inkY[3] = {static_cast<float>(ink.top), (ink.top + ink.bottom) / 2.0f, static_cast<float>(ink.bottom)};
    // The tolerance is wider than for the columns because a line is taller than the ink of its
    // letters.
    EXPECT_NEAR(inkY[c.row], expectedY[c.row], 30) << static_cast<int>(c.alignment);
    t.gameObject().SetActive(false);
  }
}

TEST_F(TextRenderTest, TextWrapsWithinTheRectWidthWithOrWithoutSpaces) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"Latin", "The quick brown fox jumps over the lazy dog again and again"},
      {"Thai",
       "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01\u0E22\u0E34\u0E19\u0E14\u0E35"
       "\u0E15\u0E49\u0E2D\u0E19\u0E23\u0E31\u0E1A\u0E2A\u0E39\u0E48\u0E40\u0E01\u0E21"},
      {"Chinese",
       "\u6B22\u8FCE\u6765\u5230\u6211\u4EEC\u7684\u6E38\u620F\u4E16\u754C\u795D\u4F60\u73A9\u5F97"
       "\u5F00\u5FC3\u3002"},
      {"one long word", "Supercalifragilisticexpialidocious"},
  };
  for (const Case& c : cases) {
    Text t;
    t.text = c.text;
    t.fontSize = 48;
    // The width of 5000 is enough for each text on one line, which gives the height to compare
    // with.
    TextRenderer::Metrics oneLine = TextRenderer::Measure(t, {5000, 5000});
    TextRenderer::Metrics wrapped = TextRenderer::Measure(t, {300, 5000});
    EXPECT_GT(oneLine.size.x, 300) << c.name;
    EXPECT_LE(wrapped.size.x, 300) << c.name;
    // Two lines would be about twice as high as one, so 2.5 asks for a third without expecting an
    // exact multiple.
    EXPECT_GE(wrapped.size.y, 2.5f * oneLine.size.y) << c.name << ": three lines or more";
    EXPECT_TRUE(wrapped.fits) << c.name;
    t.wrap = false;
    // Without wrapping the text stays one line high however narrow the rect is, and the excess
    // width shows up as fits being false.
    TextRenderer::Metrics unwrapped = TextRenderer::Measure(t, {300, 5000});
    EXPECT_FLOAT_EQ(unwrapped.size.y, oneLine.size.y) << c.name;
    EXPECT_FALSE(unwrapped.fits) << c.name;
  }
}

TEST_F(TextRenderTest, AutoSizePicksTheLargestSizeThatFits) {
  Text t;
  t.text = "Play again";
  t.autoSize = true;
  t.minSize = 10;
  t.maxSize = 200;
  TextRenderer::Metrics m = TextRenderer::Measure(t, {400, 120});
  EXPECT_TRUE(m.fits);
  // The bounds keep the result away from both limits, 10 and 200, so the size must come from the
  // search itself.
  EXPECT_GT(m.fontSizeUsed, 20);
  EXPECT_LT(m.fontSizeUsed, 200);
  EXPECT_LE(m.size.x, 400);
  EXPECT_LE(m.size.y, 120);
  Text bigger;
  bigger.text = t.text;
  // One unit more at a fixed size no longer fits, so the size found is the largest to within one
  // unit.
  bigger.fontSize = m.fontSizeUsed + 1;
  EXPECT_FALSE(TextRenderer::Measure(bigger, {400, 120}).fits);

  // Nothing in the allowed range fits 20 x 5. The minimum size is used all the same and the result
  // says that it does not fit.
  TextRenderer::Metrics tiny = TextRenderer::Measure(t, {20, 5});
  EXPECT_FALSE(tiny.fits);
  EXPECT_FLOAT_EQ(tiny.fontSizeUsed, 10);

  t.maxSize = 30;  // fits easily: the largest allowed size
  EXPECT_FLOAT_EQ(TextRenderer::Measure(t, {400, 120}).fontSizeUsed, 30);
}

TEST_F(TextRenderTest, LineSpacingAndNewlinesSetTheHeight) {
  Text t;
  t.text = "One";
  float line = TextRenderer::Measure(t, {1000, 1000}).size.y;
  t.text = "One\nTwo\n\nFour";
  // The empty line between the two newlines counts in full, which makes four lines.
  EXPECT_NEAR(TextRenderer::Measure(t, {1000, 1000}).size.y, 4 * line, 2);
  t.lineSpacing = 2;
  // The spacing applies to the steps between lines and not to the first line: 1 + 3 * 2 = 7.
  EXPECT_NEAR(TextRenderer::Measure(t, {1000, 1000}).size.y, 7 * line, 4);
}

// Accents over capitals reach above the display face's ascent: the line makes room for them
// (the first line's were cut off at the top of the text's texture).
TEST_F(TextRenderTest, AccentsOverCapitalsAreDrawnWhole) {
  for (const char* accented : {"B\u00C4LLE", "C\u00C0I \u0110\u1EB6T"}) {
    SCOPED_TRACE(accented);
    Text& plain = MakeText("BALLE", 100, 1500, 800, 300, 120);
    Text& marked = MakeText(accented, 100, 1100, 800, 300, 120);
    for (Text* t : {&plain, &marked}) {
      t->face = Text::Face::Display;
      t->bold = true;
      t->alignment = Text::Alignment::LowerCenter;  // same baseline for both
    }
    FrameCapture cap = renderer.DrawAndCapture();
    const Ink low = InkIn(cap, 100, 1500, 800, 300), high = InkIn(cap, 100, 1100, 800, 300);
    ASSERT_GT(low.pixels, 0);
    ASSERT_GT(high.pixels, 0);
    // Tops relative to each rect: the accented line's ink starts well above the plain one's.
    EXPECT_LT(high.top - (1920 - 1100 - 300), low.top - (1920 - 1500 - 300) - 10);
    plain.gameObject().SetActive(false);
    marked.gameObject().SetActive(false);
  }
}

TEST_F(TextRenderTest, BoldUsesTheBoldFaceAndIsWider) {
  Text t;
  t.text = "Kickback Kickback";
  float regular = TextRenderer::Measure(t, {5000, 500}).size.x;
  t.bold = true;
  // The margin of 3 percent keeps a mere rounding difference from passing as bold.
  EXPECT_GT(TextRenderer::Measure(t, {5000, 500}).size.x, regular * 1.03f);
  TextLayout layout;
  TextStyle style;
  style.bold = true;
  layout.Build("Kickback", style, 48, 0);
  // One run covers the whole word, so checking its font checks all of the text.
  ASSERT_EQ(layout.runs().size(), 1u);
  // The style name comes from the font file, so a regular face that was only thickened would not
  // pass.
  EXPECT_STREQ(TTF_FontFaceStyleName(layout.runs()[0].font), "Bold");
}

}  // namespace
}  // namespace render_test
