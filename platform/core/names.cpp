/*
 * Keeps one process-wide table in which an id is the index of its string, so InternName and NameOf
 * undo each other; entries are not removed, and an id stays valid once given out.
 */
#include "platform/core/names.h"

#include <deque>
#include <unordered_map>

namespace {
struct Table {
  std::deque<std::string> names{""};
  std::unordered_map<std::string_view, NameId> ids;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

NameId InternName(std::string_view name) {
  if (name.empty()) return kNoName;
  auto& t = table();
  if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  t.names.emplace_back(name);  // deque: earlier strings never move, so the views stay valid
  NameId id = static_cast<NameId>(t.names.size() - 1);
  t.ids.emplace(t.names.back(), id);
  return id;
}

const std::string& NameOf(NameId id) {
  auto& t = table();
  // Ids outside the table give the entry of kNoName instead of failing.
  if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return t.names[0];
  return t.names[static_cast<size_t>(id)];
}
