/*
 * Stamps each event with the current user id and stores it under one mutex; events are refused
 * until Start has supplied a non-empty id.
 */
#include "platform/services/sdk/memory_analytics_client.h"

#include "platform/core/log.h"

void MemoryAnalyticsClient::Start(std::string_view userId) {
  std::lock_guard lock(mutex_);
  userId_ = userId;
}

bool MemoryAnalyticsClient::RecordEvent(std::string_view name, std::vector<AnalyticsParam> params) {
  std::unique_lock lock(mutex_);
  if (userId_.empty()) {
    lock.unlock();
    Write(LoggingLevel::Warning, Str("AnalyticsClient: event ", name, " dropped: no user id yet"));
    return false;
  }
  // With zero capacity the event counts as accepted but is not kept; going on would erase from an
  // empty vector, which is undefined.
  if (capacity_ == 0) return true;
  if (events_.size() >= capacity_) events_.erase(events_.begin());
  events_.push_back({std::string(name), std::move(params), userId_});
  return true;
}

std::string MemoryAnalyticsClient::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

std::vector<AnalyticsEvent> MemoryAnalyticsClient::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void MemoryAnalyticsClient::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}
