// The analytics outbox: one JSON event a line in a file, appended and flushed per event, so that
// recorded events survive a killed process until the collector has them. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class AnalyticsOutbox {
 public:
  // Creates the folder when missing. A last line cut short by a crash is closed off, so that it
  // is dropped as unreadable instead of swallowing the next event.
  explicit AnalyticsOutbox(std::string path);

  // Appends one line (no newline inside). When the file cannot be written the line is kept in
  // memory (logged) and written with the next successful append.
  void Append(const std::string& line);

  struct Batch {
    std::vector<std::string> events;  // readable JSON object lines, oldest first
    size_t lines = 0;                 // lines consumed, unreadable ones included
  };
  // The oldest lines, up to `maxEvents` readable ones. Unreadable lines are logged and counted
  // in `lines` so that removing the batch removes them too.
  Batch Peek(size_t maxEvents) const;
  // Removes the oldest `lines` lines (the file is rewritten atomically). False when it failed
  // (logged); the lines are then still there.
  bool RemoveFirst(size_t lines);
  // Readable events in the file plus lines waiting in memory.
  size_t Count() const;
  const std::string& path() const { return path_; }

 private:
  std::vector<std::string> ReadLinesLocked() const;
  bool WriteLocked(const std::string& text, bool append);

  mutable std::mutex mutex_;
  std::string path_;
  std::vector<std::string> unwritten_;
};
