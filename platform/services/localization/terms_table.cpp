/*
 * Turns tab-separated text into rows of strings and answers lookups by term key and language code.
 * Load reads the bytes and hands them to Parse, which makes one pass: the first non-blank line
 * fixes the columns, and each later non-blank line becomes a row or is reported and skipped. The
 * number kept in index_ under a key is its place in both keys_ and rows_, so the three must grow
 * together.
 */
#include "platform/services/localization/terms_table.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace {

// A line with two tabs gives three cells, empty ones included, and even an empty line gives one,
// so callers may read cells[0] unchecked. The views point into the line and must not outlive its
// text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

}  // namespace

TermsTable TermsTable::Parse(std::string_view text, std::string_view source) {
  TermsTable table;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  auto warn = [&](int line, const std::string& what) {
    ++table.problems_;
    Log::Warning(Str(source, ":", line, ": ", what));
  };

  bool haveHeader = false;
  std::vector<int> columnOfCell;  // header cell -> column, -1 for a cell that is ignored
  int lineNo = 0;
  size_t pos = 0;
  // The last line needs no line break: end then becomes text.size() and pos passes it, which ends
  // the loop. Skipped lines still count in lineNo, so the warnings match the file.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::vector<std::string_view> cells = SplitTabs(line);

    if (!haveHeader) {
      haveHeader = true;
      if (cells[0] != "Key") {
        ++table.problems_;
        Log::Error(Str(source, ":", lineNo,
                       ": the first row must be the header \"Key\" followed by language "
                       "codes; no terms loaded"));
        return table;
      }
      // Cell 0 holds the key and keeps -1. For a header of Key, en, an empty cell and fr the list
      // becomes -1, 0, -1, 1, so later cells stay lined up although the third is ignored.
      columnOfCell.assign(cells.size(), -1);
      for (size_t c = 1; c < cells.size(); ++c) {
        std::string code(cells[c]);
        if (code.empty()) {
          warn(lineNo, Str("header cell ", c + 1, " has no language code; that column is ignored"));
        } else if (table.ColumnOf(code) >= 0) {
          warn(lineNo, Str("language code \"", code, "\" appears twice; the second column is ignored"));
        } else {
          columnOfCell[c] = static_cast<int>(table.codes_.size());
          table.codes_.push_back(std::move(code));
        }
      }
      continue;
    }

    const std::string key(cells[0]);
    if (key.empty()) {
      warn(lineNo, "row without a term key; skipped");
      continue;
    }
    // The first definition of a term wins. Without this check emplace would leave index_ alone
    // while keys_ and rows_ grew.
    if (table.HasTerm(key)) {
      warn(lineNo, Str("term \"", key, "\" is already defined above; this row is skipped"));
      continue;
    }
    if (!Utf8::IsValid(line)) {
      warn(lineNo, Str("term \"", key, "\" is not valid UTF-8; skipped"));
      continue;
    }
    if (cells.size() != columnOfCell.size()) {
      warn(lineNo, Str("term \"", key, "\" has ", cells.size(), " cells but the header has ", columnOfCell.size(),
                       cells.size() > columnOfCell.size() ? "; the extra cells are ignored"
                                                          : "; the missing texts fall back to English"));
    }

    // One string per accepted language, so cells missing from a short row stay empty and Text
    // reports them as missing.
    std::vector<std::string> row(table.codes_.size());
    for (size_t c = 1; c < cells.size() && c < columnOfCell.size(); ++c) {
      if (columnOfCell[c] < 0) continue;
      std::string out;
      std::string_view cell = cells[c];
      out.reserve(cell.size());
      for (size_t i = 0; i < cell.size(); ++i) {
        // A backslash in the last position of a cell has no partner and is copied as it is,
        // without a warning.
        if (cell[i] != '\\' || i + 1 == cell.size()) {
          out += cell[i];
          continue;
        }
        const char e = cell[++i];
        if (e == 'n')
          out += '\n';
        else if (e == 't')
          out += '\t';
        else if (e == '\\')
          out += '\\';
        else {
          out += '\\';
          out += e;
          warn(lineNo, Str("term \"", key, "\", language \"", table.codes_[static_cast<size_t>(columnOfCell[c])],
                           "\": unknown escape \"\\", e, "\" kept as written"));
        }
      }
      row[static_cast<size_t>(columnOfCell[c])] = std::move(out);
    }
    table.index_.emplace(key, table.keys_.size());
    table.keys_.push_back(key);
    table.rows_.push_back(std::move(row));
  }
  if (!haveHeader) {
    ++table.problems_;
    Log::Error(Str(source, ": no header row; no terms loaded"));
  }
  return table;
}

TermsTable TermsTable::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(Str("Localization: cannot read ", path, "; labels show their term keys"));
    TermsTable empty;
    empty.problems_ = 1;
    return empty;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string name = path.substr(path.find_last_of('/') + 1);
  return Parse(text.str(), name);
}

bool TermsTable::HasTerm(std::string_view key) const { return index_.find(key) != index_.end(); }

int TermsTable::ColumnOf(std::string_view code) const {
  for (size_t i = 0; i < codes_.size(); ++i)
    if (codes_[i] == code) return static_cast<int>(i);
  return -1;
}

// The view points into rows_, so it is valid only as long as the table's strings are.
std::optional<std::string_view> TermsTable::Text(std::string_view key, std::string_view code) const {
  auto it = index_.find(key);
  const int column = ColumnOf(code);
  if (it == index_.end() || column < 0) return std::nullopt;
  const std::string& cell = rows_[it->second][static_cast<size_t>(column)];
  if (cell.empty()) return std::nullopt;
  return std::string_view(cell);
}
