// Thai and Hindi text shaping: the Thai adjustments of the design's examples, every kind of
// Hindi rule, and the hook in the localize step (Thai first, then Hindi).
#include <string>
#include <vector>

#include "language/hindi_font_adjuster.h"
#include "language/script_text_hook.h"
#include "language/thai_font_adjuster.h"
#include "tests/language/language_fixture.h"

namespace language_test {
namespace {

// Checks how Thai and Devanagari text is reshaped into the code points a label shows, first on
// each adjuster alone and then through a real label. Thai cases are pairs of input and expected
// output; Hindi cases build a rule, hand it to an adjuster and compare what comes back. The last
// tests create Localize components, so a term passes from the table through the installed hook
// into the text, with the Thai pass ahead of the Hindi one. The encoder here covers U+0000 to
// U+FFFF.
std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    // The thresholds pick one, two or three bytes by the bits needed. U+0E48 takes three: 0xE0 |
    // 0, 0x80 | 0x39 and 0x80 | 0x08, which gives E0 B9 88.
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0x800)
      out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

TEST(ThaiFontAdjuster, DesignExamples) {
  const struct {
    const char* what;
    // The output can be longer than the input. After an ascender, base, tone and SARA AM become
    // four characters: SARA AM splits into U+F711 and U+0E32, and the tone moves between them as
    // U+F713.
    std::u32string in, out;
  } cases[] = {
      {"tone mark over a consonant with an ascender", U"\u0E1B\u0E48", U"\u0E1B\uF705"},
      {"tone mark over a plain consonant", U"\u0E01\u0E48", U"\u0E01\uF70A"},
      {"tone mark before SARA AM stays", U"\u0E01\u0E48\u0E33", U"\u0E01\u0E48\u0E33"},
      {"ascender, tone, SARA AM", U"\u0E1B\u0E48\u0E33", U"\u0E1B\uF711\uF713\u0E32"},
      {"ascender, tone, NIKHAHIT", U"\u0E1B\u0E49\u0E4D", U"\u0E1B\uF711\uF714"},
      {"ascender, upper vowel, tone", U"\u0E1B\u0E34\u0E48", U"\u0E1B\uF701\uF713"},
      {"lower vowel under a descender", U"\u0E0E\u0E38", U"\u0E0E\uF718"},
      {"THO THAN before a lower vowel", U"\u0E10\u0E38", U"\uF700\u0E38"},
      {"YO YING before a lower vowel", U"\u0E0D\u0E39", U"\uF70F\u0E39"},
      {"tone mark through a lower vowel", U"\u0E01\u0E38\u0E48", U"\u0E01\u0E38\uF70A"},
      {"tone mark at the start", U"\u0E48\u0E01", U"\u0E48\u0E01"},
      {"tone mark after a non-base", U"a\u0E48", U"a\u0E48"},
      {"every upper vowel after an ascender",
       U"\u0E1F\u0E31\u0E1F\u0E35\u0E1F\u0E36\u0E1F\u0E37\u0E1F\u0E47\u0E1F\u0E4D",
       U"\u0E1F\uF710\u0E1F\uF702\u0E1F\uF703\u0E1F\uF704\u0E1F\uF712\u0E1F\uF711"},
      {"tone mark over an upper vowel stays", U"\u0E17\u0E35\u0E48", U"\u0E17\u0E35\u0E48"},
      {"empty", U"", U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ThaiFontAdjuster::Adjust(std::u32string_view(c.in)), c.out);
    EXPECT_EQ(ThaiFontAdjuster::Adjust(std::string_view(Utf8(c.in))), Utf8(c.out));
  }
  EXPECT_TRUE(ThaiFontAdjuster::IsThaiString(Utf8(U"ok \u0E00")));
  EXPECT_TRUE(ThaiFontAdjuster::IsThaiString(Utf8(U"\u0E7F")));
  // The string holds both outer neighbours of the range, so letting in either one fails the test.
  // U+F705 shows that a shaped glyph alone does not count as Thai.
  EXPECT_FALSE(ThaiFontAdjuster::IsThaiString(Utf8(U"\u0E80 \u0DFF \uF705 abc")));
}

// Builds a rule with at most one of the four flags set; an empty or unknown flag leaves them all
// false. CharacterHexValue stays unset, so a test that wants a direct glyph fills it in.
CharacterAttributesHindi Rule(const char* name, const char* flag, std::vector<std::string> sequences) {
  CharacterAttributesHindi r;
  r.Character = name;
  r.Append = std::string(flag) == "Append";
  r.AppendBefore = std::string(flag) == "AppendBefore";
  r.AppendFirst = std::string(flag) == "AppendFirst";
  r.AppendStart = std::string(flag) == "AppendStart";
  r.CharacterCombinations = std::move(sequences);
  r.CharacterHexValue2 = "0940";  // VOWEL SIGN II
  r.CharRetain = "R";
  r.CharRetain2 = "002E";  // the "dot"
  r.CharName = "0915";     // KA
  return r;
}

TEST(HindiFontAdjuster, RuleKinds) {
  const std::string ka = "\u0915", ii = "\u0940", dot = ".";
  // Both sequences map to the same glyph. CharacterHexValue wins over the CharName that Rule
  // filled in, so the output has U+E000 and no KA.
  CharacterAttributesHindi ligature = Rule("ksha", "", {"\u0915\u094D\u0937", "xx"});
  ligature.CharacterHexValue = "E000";
  CharacterAttributesHindi k = Rule("kk", "AppendFirst", {"q"});
  k.CharName = "006B";
  CharacterAttributesHindi plain = Rule("plain", "", {"q"});
  plain.CharName = "NAME";

  // Append and AppendBefore put CharName in as the literal text 0915, while AppendFirst and
  // AppendStart decode it as hex to KA. The letter k is a case of its own: the vowel sign comes
  // first and the retained R is left out.
  const struct {
    const char* what;
    CharacterAttributesHindi rule;
    std::string in, out;
  } cases[] = {
      {"ligature, every sequence", ligature, "a\u0915\u094D\u0937bxx\u0915\u094D\u0937", "a\uE000b\uE000\uE000"},
      {"Append", Rule("a", "Append", {"q"}), "1q2q",
       "1"
       "0915" +
           ii +
           "2"
           "0915" +
           ii},
      {"AppendBefore", Rule("a", "AppendBefore", {"q"}), "q", ii + "0915"},
      {"AppendFirst", Rule("a", "AppendFirst", {"q"}), "q", ka + ii + "R"},
      {"AppendFirst with the letter k", k, "q", ii + "k"},
      {"AppendFirst, special name", Rule("ravi", "AppendFirst", {"q"}), "q", ka + ii + dot + "R"},
      {"AppendFirst, iksii", Rule("iksii", "AppendFirst", {"q"}), "q", ka + ii + "R" + dot},
      {"AppendStart", Rule("a", "AppendStart", {"q"}), "q", ka + "R" + ii},
      {"no flag", plain, "q", "NAME"},
      {"sequence not there", Rule("a", "Append", {"z"}), "q\u0915", "q\u0915"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    // A new scene for each case keeps this the only adjuster; a second one in the same scene would
    // be a duplicate and remove its object.
    HindiFontAdjuster& h = scene.CreateGameObject("Hindi").AddComponent<HindiFontAdjuster>();
    h.characterAttributes = {c.rule};
    EXPECT_EQ(h.Adjust(c.in), c.out);
  }
}

TEST(HindiFontAdjuster, RulesRunInOrderAndSpecialFormsLogTheirDot) {
  LogCapture log;
  Scene scene;
  HindiFontAdjuster& h = scene.CreateGameObject("Hindi").AddComponent<HindiFontAdjuster>();
  CharacterAttributesHindi first = Rule("a", "", {"ab"});
  // Turns abd into cd, the very sequence the second rule looks for. In the opposite order the
  // second rule would find nothing and the result would stay cd.
  first.CharName = "c";
  CharacterAttributesHindi second = Rule("dhrii", "AppendFirst", {"cd"});
  h.characterAttributes = {first, second};
  EXPECT_EQ(h.Adjust("abd"), "\u0915\u0940.R") << "the second rule sees the first one's output";
  EXPECT_EQ(log.Count("dot ."), 1);
  EXPECT_EQ(h.Adjust("xyz"), "xyz");
  EXPECT_EQ(log.Count("dot ."), 1) << "a rule that does not match builds nothing";
}

TEST(HindiFontAdjuster, DevanagariRangeAndOneInstance) {
  EXPECT_TRUE(HindiFontAdjuster::IsHindiString(Utf8(U"a\u0900")));
  EXPECT_TRUE(HindiFontAdjuster::IsHindiString(Utf8(U"\u0C50")));
  EXPECT_FALSE(HindiFontAdjuster::IsHindiString(Utf8(U"\u08FF\u0C51 abc")));

  Scene scene;
  HindiFontAdjuster& first = scene.CreateGameObject("Hindi").AddComponent<HindiFontAdjuster>();
  GameObject& dup = scene.CreateGameObject("Hindi2");
  dup.AddComponent<HindiFontAdjuster>();
  scene.Frame();
  EXPECT_EQ(HindiFontAdjuster::instance, &first);
  EXPECT_EQ(scene.Find("Hindi2"), nullptr) << "the duplicate removes its own object";
}

class TextHookTest : public LanguageTest {
 protected:
  TextHookTest() {
    LocalizationManager::SetTable(TermsTable::Parse(
        "Key\ten\nThai\t\u0E1B\u0E48 \u0E01\u0E48\nHindi\t\u0915\u094D\u0937\nBoth\t\u0E01\u0E48\u0915\nPlain\tPlay\n",
        "hook.tsv"));
    MakeLanguage();  // installs the hook
  }
  // Text is added before Localize, which writes its result there. The text is read without running
  // a frame, so lookup and shaping happen while the component is being added.
  std::string Localized(const char* term) {
    GameObject& obj = scene.CreateGameObject(term);
    Text& t = obj.AddComponent<Text>();
    obj.AddComponentWith<Localize>([&](Localize& l) { l.term = term; });
    return t.text;
  }
};

TEST_F(TextHookTest, ThaiIsAdjustedInEveryLabel) {
  EXPECT_EQ(Localized("Thai"), "\u0E1B\uF705 \u0E01\uF70A");
  EXPECT_EQ(Localized("Plain"), "Play");
}

TEST_F(TextHookTest, WithoutAHindiAdjusterDevanagariStaysAsItIs) {
  EXPECT_EQ(Localized("Hindi"), "\u0915\u094D\u0937");
}

// The table's text is U+0E01 U+0E48 U+0915. The Thai pass makes the tone U+F70A, and the rule then
// turns U+F70A U+0915 into U+E001. The adjuster has to exist before the label is made.
TEST_F(TextHookTest, HindiRulesSeeTheThaiOutput) {
  HindiFontAdjuster& h = scene.CreateGameObject("Hindi").AddComponent<HindiFontAdjuster>();
  CharacterAttributesHindi r;
  r.CharacterCombinations = {"\uF70A\u0915"};  // only there once the Thai pass has run
  r.CharacterHexValue = "E001";
  h.characterAttributes = {r};
  EXPECT_EQ(Localized("Both"), "\u0E01\uE001");
  EXPECT_EQ(ScriptTextHook::Apply("\u0915\u094D\u0937"), "\u0915\u094D\u0937");
}

}  // namespace
}  // namespace language_test
