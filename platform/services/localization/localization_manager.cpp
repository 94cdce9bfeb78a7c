/*
 * Keeps all localization state in one object reached through S() and loads the terms table on
 * demand through table(). A change of language goes through Switch, which stores the new name and
 * code, raises the generation and then runs LocalizeAll, labels first and listeners after them.
 * Lookups fall back from the requested language to English and then to the term itself, logging
 * each gap once. Labels are held as raw pointers, so each must unregister before it is destroyed.
 */
#include "platform/services/localization/localization_manager.h"

#include <algorithm>
#include <set>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/services/localization/localize.h"

namespace {

constexpr std::string_view kEnglish = "en";

struct State {
  bool loaded = false;
  TermsTable table;
  std::vector<LocalizationManager::LanguageData> languages;  // empty: derived from the table
  std::string currentName{kEnglish};
  std::string currentCode{kEnglish};
  uint64_t generation = 0;
  LocalizationManager::TextHook hook;
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextListenerId = 1;
  std::vector<Localize*> labels;
  std::set<std::pair<std::string, std::string>, std::less<>> warnedMissing;  // (term, code)
  std::set<std::string, std::less<>> warnedUnknown;
  std::set<std::string, std::less<>> warnedColumn;
};

// Never destroyed: labels may unregister while the program's statics are torn down.
State& S() {
  static State* s = new State;
  return *s;
}

// "Spanish (Spain)" -> "Spanish"; "es-ES" -> "es".
std::string_view WithoutRegion(std::string_view s, char open) {
  // In "Spanish (Spain)" the bracket is at 8; stepping back over the space moves the cut to 7,
  // leaving "Spanish".
  size_t cut = s.find(open);
  if (cut == std::string_view::npos) return s;
  while (cut > 0 && s[cut - 1] == ' ') --cut;
  return s.substr(0, cut);
}

}  // namespace

void LocalizationManager::InitializeIfNeeded() {
  State& s = S();
  if (s.loaded) return;
  // Set before loading, so whatever Load returns is kept, even an empty table, and later calls do
  // not read the file again.
  s.loaded = true;
  s.table = TermsTable::Load(Assets::Dir() + "/localization/terms.tsv");
}

void LocalizationManager::SetTable(TermsTable table) {
  State& s = S();
  // Without this the next table() call would replace the given table with the one from the file.
  s.loaded = true;
  s.table = std::move(table);
  // The remembered warnings belong to the old table; clearing them lets gaps in the new one be
  // logged.
  s.warnedMissing.clear();
  s.warnedUnknown.clear();
  s.warnedColumn.clear();
}

const TermsTable& LocalizationManager::table() {
  InitializeIfNeeded();
  return S().table;
}

void LocalizationManager::Reset() {
  // Taken out first, because assigning a fresh State would empty the list.
  std::vector<Localize*> labels = std::move(S().labels);
  S() = State{};
  S().labels = std::move(labels);  // live components stay registered
}

void LocalizationManager::SetLanguages(std::vector<LanguageData> languages) { S().languages = std::move(languages); }

std::vector<LocalizationManager::LanguageData> LocalizationManager::languages() {
  if (!S().languages.empty()) return S().languages;
  std::vector<LanguageData> fromTable;
  for (const std::string& code : table().codes()) fromTable.push_back({code, code, true});
  return fromTable;
}

bool LocalizationManager::HasLanguage(std::string_view name, bool allowDiscardingRegion, bool initialize,
                                      bool skipDisabled) {
  if (initialize) InitializeIfNeeded();
  // With no list set, languages() loads the table itself, even when initialize is false.
  const std::vector<LanguageData> list = languages();
  for (const LanguageData& l : list)
    if ((l.enabled || !skipDisabled) && l.name == name) return true;
  if (!allowDiscardingRegion) return false;
  for (const LanguageData& l : list)
    if ((l.enabled || !skipDisabled) && WithoutRegion(l.name, '(') == WithoutRegion(name, '(')) return true;
  return false;
}

const std::string& LocalizationManager::CurrentLanguage() { return S().currentName; }
const std::string& LocalizationManager::CurrentLanguageCode() { return S().currentCode; }

bool LocalizationManager::SetCurrentLanguage(std::string_view name) {
  // The whole list is tried for an exact name before regions are ignored, so "Spanish (Latin
  // Americas)" is not taken for an earlier "Spanish (Spain)". The list is a local copy, so the
  // entry given to Switch stays valid even if a listener calls SetLanguages.
  const std::vector<LanguageData> list = languages();
  for (const LanguageData& l : list)
    if (l.enabled && l.name == name) return Switch(l);
  for (const LanguageData& l : list)
    if (l.enabled && WithoutRegion(l.name, '(') == WithoutRegion(name, '(')) return Switch(l);
  Log::Warning(Str("Localization: no language named \"", name, "\"; the language stays ", S().currentName));
  return false;
}

bool LocalizationManager::SetCurrentLanguageCode(std::string_view code) {
  const std::vector<LanguageData> list = languages();
  for (const LanguageData& l : list)
    if (l.enabled && l.code == code) return Switch(l);
  // List order decides here: with "es-ES" ahead of "es-MX", a request for "es-AR" picks "es-ES".
  for (const LanguageData& l : list)
    if (l.enabled && WithoutRegion(l.code, '-') == WithoutRegion(code, '-')) return Switch(l);
  Log::Warning(Str("Localization: no language with the code \"", code, "\"; the language stays ", S().currentName));
  return false;
}

bool LocalizationManager::Switch(const LanguageData& language) {
  State& s = S();
  // Codes decide whether the language changed. Another entry with the same code only replaces the
  // stored name, and no label is localized again.
  if (s.currentCode == language.code) {
    s.currentName = language.name;
    return true;
  }
  s.currentName = language.name;
  s.currentCode = language.code;
  // Raised before LocalizeAll, so labels that compare generations already see the change.
  ++s.generation;
  // A missing column does not stop the switch. The second member of insert's result is true only
  // for a new entry, which limits the warning to one per code.
  if (table().ColumnOf(language.code) < 0 && s.warnedColumn.insert(language.code).second)
    Log::Warning(Str("Localization: the terms table has no column \"", language.code, "\"; texts show English"));
  LocalizeAll();
  return true;
}

std::string LocalizationManager::GetTranslation(std::string_view term) { return GetTranslation(term, S().currentCode); }

std::string LocalizationManager::GetTranslation(std::string_view term, std::string_view code) {
  State& s = S();
  const TermsTable& t = table();
  // Checked first, so that an unknown term is not also reported as a missing translation.
  if (!t.HasTerm(term)) {
    if (s.warnedUnknown.emplace(term).second) Log::Warning(Str("Localization: unknown term \"", term, "\""));
    return std::string(term);
  }
  if (auto text = t.Text(term, code)) return std::string(*text);
  if (s.warnedMissing.emplace(std::string(term), std::string(code)).second)
    Log::Warning(Str("Localization: term \"", term, "\" has no ", code, " text; showing English"));
  if (auto english = t.Text(term, kEnglish)) return std::string(*english);
  // Reached when the term exists but has no English text either.
  return std::string(term);
}

// Scans left to right and never rescans an inserted value, so braces inside a value stay as they
// are. For "Hi {NAME}!" with NAME set to "Ann", open is 3 and close is 8; "Hi " and "Ann" are
// appended, reading resumes at 9, and the tail "!" completes "Hi Ann!".
std::string LocalizationManager::ApplyParameters(std::string_view text, const Parameters& parameters) {
  if (parameters.empty() || text.find('{') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(open + 1, close - open - 1);
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
    out.append(text.substr(i, open - i));
    if (it != parameters.end()) {
      out += it->second;
      i = close + 1;
    } else {
      out += '{';  // not a parameter we know: keep the brace and read on after it
      // Moves past the brace alone, not the closing one, so a parameter further in is still found:
      // "{{NAME}" first reads the name "{NAME", keeps one brace, then matches NAME.
      i = open + 1;
    }
  }
  // Copies what follows the last replacement, including an unclosed brace; i is at most the text's
  // size, so substr stays in range.
  out.append(text.substr(i));
  return out;
}

void LocalizationManager::SetTextHook(TextHook hook) { S().hook = std::move(hook); }

std::string LocalizationManager::ApplyTextHook(std::string text) {
  // Calling an empty std::function throws, so the case without a hook returns first.
  if (!S().hook) return text;
  return S().hook(std::move(text));
}

void LocalizationManager::LocalizeAll() {
  // A copy: a label may create or remove others while it localizes.
  const std::vector<Localize*> labels = S().labels;
  // Each pointer is looked up in the live list before use, since an earlier label may have
  // destroyed this one and left the copy dangling.
  for (Localize* label : labels)
    if (std::find(S().labels.begin(), S().labels.end(), label) != S().labels.end()) label->OnLocalize(true);
  // The copy keeps a function alive while it removes itself. The id check skips listeners removed
  // earlier in the pass, and those added during it wait for the next one.
  const auto listeners = S().listeners;
  for (const auto& [id, fn] : listeners) {
    const auto& now = S().listeners;
    if (std::any_of(now.begin(), now.end(), [id = id](const auto& l) { return l.first == id; })) fn();
  }
}

int LocalizationManager::AddLocalizeListener(std::function<void()> listener) {
  // Ids count up and are not reused until Reset starts them at 1 again.
  const int id = S().nextListenerId++;
  S().listeners.emplace_back(id, std::move(listener));
  return id;
}

void LocalizationManager::RemoveLocalizeListener(int id) {
  auto& l = S().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

uint64_t LocalizationManager::languageGeneration() { return S().generation; }

void LocalizationManager::Register(Localize* label) { S().labels.push_back(label); }

void LocalizationManager::Unregister(Localize* label) {
  auto& l = S().labels;
  // Removes every entry for this label and changes nothing when it is not registered.
  l.erase(std::remove(l.begin(), l.end(), label), l.end());
}
