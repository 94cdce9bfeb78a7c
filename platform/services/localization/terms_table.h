// The terms table: every text of the game, one row per term and one column per language.
//
// File format (assets/localization/terms.tsv), UTF-8, one row per line, cells separated by tabs:
//   Key <TAB> ar <TAB> zh-Hant <TAB> ... <TAB> vi      the header: "Key", then language codes
//   Menu/Play <TAB> ... <TAB> PLAY <TAB> ...             one term: its key, then one text per code
// Inside a cell, a backslash starts an escape:  \n  a line break,  \t  a tab,  \\  a backslash.
// Any other backslash pair is kept as written and reported. Named parameters are written in
// braces, {NUM} or {SCORE}, and filled in when a label is localized. Blank lines are skipped,
// a UTF-8 byte order mark and Windows line ends are accepted (spreadsheets write them).
//
// Loading never fails: a bad row is reported with its line number (Log::Warning) and skipped or
// repaired as the warning says; a file without a usable header gives an empty table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TermsTable {
 public:
  // Parses the text of a table; `source` names it in the warnings ("terms.tsv:12: ...").
  static TermsTable Parse(std::string_view text, std::string_view source);
  // Reads and parses a file; an unreadable file gives an empty table and one error line.
  static TermsTable Load(const std::string& path);

  // The language codes of the header, in column order.
  const std::vector<std::string>& codes() const { return codes_; }
  // The term keys in file order.
  const std::vector<std::string>& keys() const { return keys_; }
  bool HasTerm(std::string_view key) const;
  // Column of a code, or -1.
  int ColumnOf(std::string_view code) const;
  // The text of a term in a language; nullopt when the term or the column is unknown, or the
  // cell is empty (a missing translation).
  std::optional<std::string_view> Text(std::string_view key, std::string_view code) const;
  bool empty() const { return keys_.empty(); }
  // Number of problems reported while loading (tests, and the translators' check).
  int problemCount() const { return problems_; }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> codes_;
  std::vector<std::string> keys_;
  std::vector<std::vector<std::string>> rows_;  // rows_[term][column], "" = missing
  std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> index_;
  int problems_ = 0;
};
