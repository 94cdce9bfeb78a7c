/*
 * Uses a file of lines as a queue: Append adds at the end, Peek reads from the front without
 * removing, and RemoveFirst takes away what Peek consumed. The file is read anew each time, so no
 * copy of its content has to be kept in step; only lines whose write failed stay in unwritten_.
 * After construction the methods that touch the file take mutex_, and the helpers ending in Locked
 * expect it to be held.
 */
#include "platform/services/sdk/analytics_outbox.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace fs = std::filesystem;

AnalyticsOutbox::AnalyticsOutbox(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  if (ec) Log::Error(Str("AnalyticsClient: cannot create the outbox folder for ", path_, ": ", ec.message()));
  std::ifstream in(path_, std::ios::binary | std::ios::ate);
  if (in && in.tellg() > 0) {
    in.seekg(-1, std::ios::end);
    char last = 0;
    in.get(last);
    // No lock is taken here, as no other thread can know the object yet.
    if (last != '\n') WriteLocked("\n", true);
  }
}

bool AnalyticsOutbox::WriteLocked(const std::string& text, bool append) {
  std::FILE* file = std::fopen(path_.c_str(), append ? "ab" : "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Each step runs even after an earlier failure, so the file is closed either way, and "&& ok"
  // carries the failure on.
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

void AnalyticsOutbox::Append(const std::string& line) {
  std::lock_guard lock(mutex_);
  unwritten_.push_back(line);
  std::string text;
  for (const std::string& l : unwritten_) text += l + "\n";
  if (WriteLocked(text, true)) {
    unwritten_.clear();
  } else if (unwritten_.size() == 1) {  // say it once, not for every event while it lasts
    Log::Error(Str("AnalyticsClient: cannot write the outbox ", path_, "; keeping events in memory"));
  }
}

std::vector<std::string> AnalyticsOutbox::ReadLinesLocked() const {
  std::vector<std::string> lines;
  std::ifstream in(path_, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

AnalyticsOutbox::Batch AnalyticsOutbox::Peek(size_t maxEvents) const {
  std::lock_guard lock(mutex_);
  Batch batch;
  for (const std::string& line : ReadLinesLocked()) {
    if (batch.events.size() >= maxEvents) break;
    // With the lines good, bad, good and maxEvents 2, events holds two and lines is 3. RemoveFirst
    // needs the 3: with events.size() the last good line would stay and be read again.
    ++batch.lines;
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_object()) {
      batch.events.push_back(line);
    } else if (!line.empty()) {
      Log::Warning(Str("AnalyticsClient: dropping an unreadable outbox line (", line.size(), " bytes)"));
    }
  }
  return batch;
}

bool AnalyticsOutbox::RemoveFirst(size_t count) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines = ReadLinesLocked();
  std::string rest;
  // A count beyond the end leaves an empty file. Lines in unwritten_ are not counted here and stay
  // in memory.
  for (size_t i = count; i < lines.size(); ++i) rest += lines[i] + "\n";
  std::string temp = path_ + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool ok = file && std::fwrite(rest.data(), 1, rest.size(), file) == rest.size();
  if (file) ok = std::fclose(file) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, path_, ec);
  if (!ok || ec) {
    Log::Error(Str("AnalyticsClient: cannot rewrite the outbox ", path_));
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

size_t AnalyticsOutbox::Count() const {
  std::lock_guard lock(mutex_);
  size_t n = unwritten_.size();
  for (const std::string& line : ReadLinesLocked())
    if (nlohmann::json::parse(line, nullptr, false).is_object()) ++n;
  return n;
}
