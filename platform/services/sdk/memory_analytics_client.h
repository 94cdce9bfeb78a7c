// An analytics client that keeps the recorded events in memory (the newest `capacity` of them).
#pragma once

#include <mutex>

#include "platform/services/sdk/analytics_client.h"

class MemoryAnalyticsClient : public AnalyticsClient {
 public:
  explicit MemoryAnalyticsClient(size_t capacity = 1000) : capacity_(capacity) {}

  void Start(std::string_view userId) override;
  bool RecordEvent(std::string_view name, std::vector<AnalyticsParam> params) override;
  std::string userId() const override;

  std::vector<AnalyticsEvent> events() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  size_t capacity_;
  std::string userId_;
  std::vector<AnalyticsEvent> events_;
};
