// The analytics client of the game: events go to a durable outbox in the data folder
// ("analytics/outbox.jsonl") at once; when a collector URL is configured, a worker thread posts
// them in batches (a JSON array of events) and removes a batch from the outbox only after a 2xx
// answer. A failed upload keeps the batch and retries with a doubling delay. Without a URL the
// outbox only grows. Thread-safe; upload results reach the main thread via MainThreadQueue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/sdk/analytics_client.h"
#include "platform/services/sdk/analytics_outbox.h"

class OutboxAnalyticsClient : public AnalyticsClient {
 public:
  struct Options {
    std::string dataFolder;    // the outbox is <dataFolder>/analytics/outbox.jsonl
    std::string collectorUrl;  // empty: keep the outbox only (a setting; never logged)
    size_t batchSize = 100;
    std::chrono::milliseconds retryDelay{2000};       // after the first failure; doubles
    std::chrono::milliseconds maxRetryDelay{300000};  // the doubling stops here
    std::chrono::milliseconds requestTimeout{10000};
  };
  struct UploadResult {
    bool ok = false;
    long status = 0;    // HTTP status, 0 when none came
    size_t events = 0;  // in the batch
    std::string error;
  };

  explicit OutboxAnalyticsClient(Options options);
  // Lets an upload in progress finish (bounded by the request timeout), then stops the worker.
  ~OutboxAnalyticsClient() override;

  void Start(std::string_view userId) override;
  bool RecordEvent(std::string_view name, std::vector<AnalyticsParam> params) override;
  std::string userId() const override;

  // Uploads now, cutting a back-off wait short. Does nothing without a collector.
  void UploadNow();
  // Events waiting in the outbox.
  size_t PendingEvents() const { return outbox_.Count(); }
  const std::string& outboxPath() const { return outbox_.path(); }
  // Called on the main thread (from MainThreadQueue's drain) after every upload attempt.
  void SetOnUploadResult(std::function<void(const UploadResult&)> callback);

 private:
  struct Listener;
  void RunUploader();
  // Posts one batch; true when there is more to send right away.
  bool UploadBatch(bool& failed);
  void Report(const UploadResult& result, std::chrono::milliseconds nextDelay);

  Options options_;
  AnalyticsOutbox outbox_;
  std::shared_ptr<Listener> listener_;  // outlives the client inside queued main-thread work

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string userId_;
  bool stopping_ = false;
  bool work_ = false;   // something to upload (or a retry is due at notBefore_)
  bool force_ = false;  // UploadNow: skip the back-off
  int failures_ = 0;
  std::chrono::steady_clock::time_point notBefore_{};
  std::thread worker_;
};
