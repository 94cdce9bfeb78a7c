// The game's terms table, assets/localization/terms.tsv: it loads without a problem, holds the
// 33 languages in the order of the language table, every cell is filled in the language's own
// script, the parameters of the English text are in every translation, and the terms that the
// game's components name are there.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "language/language.h"
#include "platform/core/utf8.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/unicode_text.h"
#include "platform/services/localization/terms_table.h"

namespace {

// The table is loaded once for the whole suite and shared through static members, so tests must
// only read it: a change made in one would reach the next.
class TermsAsset : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The capture has to start before the load to catch its messages. It ends with this function,
    // so the lines are copied into problems for the first test.
    LogCapture log;
    table = new TermsTable(TermsTable::Load(Assets::Dir() + "/localization/terms.tsv"));
    problems = log.lines();
  }
  static void TearDownTestSuite() { delete table; }
  static inline TermsTable* table = nullptr;
  static inline std::vector<std::string> problems;
};

// Returns the names inside the braces as a set, so order and repeats do not count: "{NUM} of
// {NUM}" gives just NUM. Names with lower-case letters or digits are not matched.
std::set<std::string> Parameters(const std::string& text) {
  static const std::regex braces(R"(\{([A-Z_]+)\})");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), braces); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

// The scripts a language's texts may use (besides spaces, digits and punctuation).
std::set<Script> ScriptsOf(std::string_view code) {
  if (code == "ar") return {Script::Arabic};
  if (code == "he") return {Script::Hebrew};
  if (code == "hi") return {Script::Devanagari};
  if (code == "th") return {Script::Thai};
  if (code == "el") return {Script::Greek};
  if (code == "ru" || code == "uk") return {Script::Cyrillic};
  if (code == "ja") return {Script::Han, Script::Kana};
  if (code == "ko") return {Script::Hangul};
  if (code.starts_with("zh")) return {Script::Han};
  return {Script::Latin};
}

TEST_F(TermsAsset, LoadsCleanlyWithTheGamesLanguages) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_FALSE(table->empty());
  std::vector<std::string> codes;
  for (const Language::Entry& e : Language::Table()) codes.push_back(e.code);
  // Comparing the vectors checks order and count as well as the codes themselves.
  EXPECT_EQ(table->codes(), codes);
}

TEST_F(TermsAsset, EveryCellIsFilledInItsLanguagesScript) {
  for (const std::string& key : table->keys())
    for (const std::string& code : table->codes()) {
      SCOPED_TRACE(key + " / " + code);
      auto text = table->Text(key, code);
      // ASSERT leaves the whole test at the first missing cell, since the text is dereferenced
      // next; the trace names the key and language.
      ASSERT_TRUE(text.has_value()) << "missing translation";
      const std::string s(*text);
      EXPECT_EQ(s.find_first_of("\n\t"), std::string::npos);
      EXPECT_NE(s.front(), ' ');
      EXPECT_NE(s.back(), ' ');
      const std::set<Script> allowed = ScriptsOf(code);
      // Placeholders are cut out first, because the Latin letters of {SCORE} would otherwise fail
      // in a Thai or Greek cell.
      const std::string letters = std::regex_replace(s, std::regex(R"(\{[A-Z_]+\})"), "");
      for (char32_t c : Utf8::Decode(letters)) {
        EXPECT_FALSE(c >= 0xE000 && c <= 0xF8FF) << "private-use glyphs come from the text hook, not the table";
        const Script sc = Unicode::ScriptOf(c);
        // Digits, spaces and punctuation count as Common and pass in any language, as do combining
        // marks. What remains must be in an allowed script, so a Cyrillic letter that looks like a
        // Latin "a" is caught in an English cell.
        if (sc != Script::Common && !Unicode::IsMark(c)) {
          EXPECT_TRUE(allowed.count(sc)) << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << s << "\"";
        }
      }
    }
}

TEST_F(TermsAsset, TranslationsKeepTheParametersAndStayShort) {
  for (const std::string& key : table->keys()) {
    const std::string english(table->Text(key, "en").value_or(""));
    const auto expected = Parameters(english);
    // Lengths are in code points, not bytes, since one Thai letter takes three bytes in UTF-8. The
    // limit below is three and a half times the English length, rounded down, plus 4: 4 characters
    // allow 18, and 5 allow 21.
    const size_t englishLength = Utf8::Decode(english).size();
    for (const std::string& code : table->codes()) {
      SCOPED_TRACE(key + " / " + code);
      // A missing cell turns into an empty text here, which fails only if the English has
      // parameters; the test above is the one that reports gaps.
      const std::string text(table->Text(key, code).value_or(""));
      EXPECT_EQ(Parameters(text), expected) << text;
      // A loose bound that catches texts pasted into the wrong cell; the label check measures.
      EXPECT_LE(Utf8::Decode(text).size(), englishLength * 7 / 2 + 4) << text;
    }
  }
}

TEST_F(TermsAsset, HoldsTheTermsTheGameNames) {
  for (const char* term : {"HardMessageTurnOn", "HardMessageTurnOff", "GameModeBlast", "GameModeTarget",
                           "Leaderboard Name Purpose", "connect_leaderboard_failed"})
    EXPECT_TRUE(table->HasTerm(term)) << term;
  // The sets must be equal, so an extra or renamed parameter in the English text fails just as a
  // missing one does.
  EXPECT_EQ(Parameters(std::string(table->Text("Score/Best", "en").value_or(""))), std::set<std::string>{"SCORE"});
  for (const char* challenge : {"Challenge/Games", "Challenge/PerfectShots", "Challenge/Buckets", "Challenge/PowerUps"})
    EXPECT_EQ(Parameters(std::string(table->Text(challenge, "en").value_or(""))), std::set<std::string>{"NUM"})
        << challenge;
  int hashtags = 0;
  for (const std::string& key : table->keys())
    if (key.starts_with("Hashtag/")) {
      ++hashtags;
      for (const std::string& code : table->codes()) {
        // A missing translation becomes an empty text, which fails the check for a leading "#".
        const std::string text(table->Text(key, code).value_or(""));
        EXPECT_TRUE(text.starts_with("#") && text.find(' ') == std::string::npos)
            << key << " / " << code << ": " << text;
      }
    }
  // Without this minimum the loop would pass even if no key began with "Hashtag/".
  EXPECT_GE(hashtags, 3);
}

}  // namespace
