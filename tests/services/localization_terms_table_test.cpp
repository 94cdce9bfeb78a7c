// The terms table loader: escapes, spreadsheet quirks, and every kind of bad row reported with
// its line number without losing the good rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/services/localization/terms_table.h"

namespace {

// Checks that TermsTable turns tab-separated text into terms by key and language code, and that it
// reports bad input without giving up on the rest. Parse takes the text and a name that opens its
// messages, while Load reads a file. Each problem is counted and logged, and the tests compare
// both with the terms that were kept. A LogCapture is created before parsing so that it sees the
// messages.
TEST(LocalizationTermsTable, ReadsCellsAndEscapes) {
  LogCapture log;
  TermsTable t = TermsTable::Parse(
      "\xEF\xBB\xBF"
      "Key\ten\tfr\r\n"
      "\r\n"
      "Greeting\tHello\\nthere\tBonjour\r\n"
      "Path\ta\\\\b\tx\\ty\n"
      "Empty\tOnly English\t\n",
      "t.tsv");
  EXPECT_EQ(t.problemCount(), 0) << (log.lines().empty() ? "" : log.lines()[0]);
  // The byte order mark before Key, the carriage returns and the blank line leave no trace in
  // codes or keys.
  EXPECT_EQ(t.codes(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"Greeting", "Path", "Empty"}));
  // The source text holds a backslash and an n, which the loader turns into a real line break.
  EXPECT_EQ(t.Text("Greeting", "en").value(), "Hello\nthere");
  EXPECT_EQ(t.Text("Greeting", "fr").value(), "Bonjour");
  EXPECT_EQ(t.Text("Path", "en").value(), "a\\b");
  EXPECT_EQ(t.Text("Path", "fr").value(), "x\ty");
  EXPECT_FALSE(t.Text("Empty", "fr").has_value());  // an empty cell is a missing translation
  EXPECT_FALSE(t.Text("Greeting", "de").has_value());
  EXPECT_FALSE(t.Text("Nope", "en").has_value());
}

// One input with a single fault, the message it must cause and the keys that survive it. Rows with
// too many cells, too few cells or an unknown escape are kept; rows with no key, a repeated key or
// invalid UTF-8 are dropped.
struct BadRowCase {
  const char* name;
  std::string body;               // rows after the header "Key\ten\tfr"
  std::string warning;            // expected fragment of the one warning
  std::vector<std::string> keys;  // terms loaded in the end
};

TEST(LocalizationTermsTable, ReportsBadRowsWithLineNumbers) {
  const BadRowCase cases[] = {
      {"extra cells",
       "A\ta\tb\nB\tb\tc\td\n",
       "t.tsv:3: term \"B\" has 4 cells but the header has 3; the extra cells are ignored",
       {"A", "B"}},
      {"missing cells",
       "A\ta\n",
       "t.tsv:2: term \"A\" has 2 cells but the header has 3; the missing texts fall back",
       {"A"}},
      {"no key", "A\ta\tb\n\tx\ty\n", "t.tsv:3: row without a term key; skipped", {"A"}},
      {"duplicate key",
       "A\ta\tb\n\nA\tc\td\n",
       "t.tsv:4: term \"A\" is already defined above; this row is skipped",
       {"A"}},
      {"bad UTF-8", "A\ta\tb\nB\t\xC3\x28\tc\n", "t.tsv:3: term \"B\" is not valid UTF-8; skipped", {"A"}},
      {"unknown escape",
       "A\ta\\qb\tc\n",
       "t.tsv:2: term \"A\", language \"en\": unknown escape \"\\q\" kept as written",
       {"A"}},
  };
  for (const BadRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TermsTable t = TermsTable::Parse("Key\ten\tfr\n" + c.body, "t.tsv");
    EXPECT_EQ(t.problemCount(), 1);
    // Exactly one line, so a fault is not reported twice and the good rows cause no message.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.warning), std::string::npos) << log.lines()[0];
    EXPECT_EQ(t.keys(), c.keys);
  }
}

TEST(LocalizationTermsTable, KeepsGoodRowsAroundBadOnes) {
  LogCapture log;
  TermsTable t = TermsTable::Parse("Key\ten\tfr\nA\ta\tb\n\tlost\n\tlost\nB\tc\n", "t.tsv");
  EXPECT_EQ(t.problemCount(), 3);
  EXPECT_EQ(t.Text("A", "fr").value(), "b");
  EXPECT_EQ(t.Text("B", "en").value(), "c");
  EXPECT_FALSE(t.Text("B", "fr").has_value());
  EXPECT_TRUE(log.Contains("t.tsv:3:"));
  EXPECT_TRUE(log.Contains("t.tsv:4:"));
  EXPECT_TRUE(log.Contains("t.tsv:5:"));
}

TEST(LocalizationTermsTable, BadHeaders) {
  {
    LogCapture log;
    TermsTable t = TermsTable::Parse("Term\ten\nA\ta\n", "t.tsv");
    // Without a valid header the columns have no meaning, so the row below it is not loaded
    // either.
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(log.Contains("t.tsv:1: the first row must be the header \"Key\""));
  }
  {
    LogCapture log;
    // Cell 3 has no code and cell 5 repeats en, so both columns are ignored. The others keep their
    // places: fr is cell 4 and reads b, not the x before it.
    TermsTable t = TermsTable::Parse("Key\ten\t\tfr\ten\nA\ta\tx\tb\tc\n", "t.tsv");
    EXPECT_EQ(t.codes(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(t.Text("A", "en").value(), "a");  // the first "en" column wins
    EXPECT_EQ(t.Text("A", "fr").value(), "b");
    EXPECT_TRUE(log.Contains("t.tsv:1: header cell 3 has no language code"));
    EXPECT_TRUE(log.Contains("t.tsv:1: language code \"en\" appears twice"));
  }
  {
    LogCapture log;
    // Blank lines are skipped in the search for the header, so this input ends without one and the
    // message has no line number.
    EXPECT_TRUE(TermsTable::Parse("\n\n", "t.tsv").empty());
    EXPECT_TRUE(log.Contains("t.tsv: no header row"));
  }
}

TEST(LocalizationTermsTable, MissingFileGivesAnEmptyTable) {
  LogCapture log;
  // A file that cannot be read gives a usable empty table and a log message, not an exception.
  TermsTable t = TermsTable::Load("/nonexistent/terms.tsv");
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(log.Contains("Localization: cannot read /nonexistent/terms.tsv"));
}

}  // namespace
