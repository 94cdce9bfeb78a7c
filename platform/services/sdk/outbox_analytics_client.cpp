/*
 * Appends events to an outbox on the caller's thread and drains it in batches on a worker thread.
 * RecordEvent and UploadNow set flags under mutex_ and wake RunUploader, which sends one batch per
 * pass through UploadBatch and waits out the back-off after a failure. The outcome of each post
 * goes to Report, which queues the log line and the callback for the main thread. Start must
 * supply a non-empty user id before events are accepted, but events left by an earlier session
 * upload without it.
 */
#include "platform/services/sdk/outbox_analytics_client.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/services/sdk/collector_post.h"
#include "platform/services/sdk/utc_time.h"

namespace {

// A random id per event, so that a collector can drop a batch it receives twice (an answer lost
// after the batch arrived makes us send it again).
std::string NewEventId() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  char text[33];
  // Two 64-bit numbers, each zero-padded to 16 hex digits, give 32 characters; the 33rd byte is
  // the terminator.
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                static_cast<unsigned long long>(random()));
  return text;
}

}  // namespace

// The result callback and logging level, shared with work queued for the main thread.
struct OutboxAnalyticsClient::Listener {
  std::mutex mutex;
  std::function<void(const UploadResult&)> callback;
  bool alive = true;
};

OutboxAnalyticsClient::OutboxAnalyticsClient(Options options)
    : options_(std::move(options)),
      outbox_((std::filesystem::path(options_.dataFolder) / "analytics" / "outbox.jsonl").string()),
      listener_(std::make_shared<Listener>()) {
  if (options_.batchSize == 0) options_.batchSize = 1;
  if (options_.collectorUrl.empty()) {
    Write(LoggingLevel::Info, "AnalyticsClient: no collector configured; events stay in the outbox");
    return;
  }
  // Set before the thread exists, so no lock is needed; the worker's first wait then returns at
  // once.
  work_ = outbox_.Count() > 0;  // what an earlier session left
  worker_ = std::thread([this] { RunUploader(); });
}

OutboxAnalyticsClient::~OutboxAnalyticsClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined before the members it uses are destroyed. The flag was set under the lock, so the
  // worker cannot miss the wake-up between testing it and sleeping.
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(listener_->mutex);
  listener_->alive = false;
}

void OutboxAnalyticsClient::Start(std::string_view userId) {
  {
    std::lock_guard lock(mutex_);
    userId_ = userId;
  }
  if (userId.empty())
    Write(LoggingLevel::Warning, "AnalyticsClient: started without a user id; events are dropped");
  else
    Write(LoggingLevel::Debug, "AnalyticsClient: started");
}

std::string OutboxAnalyticsClient::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

bool OutboxAnalyticsClient::RecordEvent(std::string_view name, std::vector<AnalyticsParam> params) {
  AnalyticsEvent event{std::string(name), std::move(params), userId()};
  if (event.userId.empty()) {
    Write(LoggingLevel::Warning, Str("AnalyticsClient: event ", name, " dropped: no user id yet"));
    return false;
  }
  // The -1 indent keeps the event on one line, as the outbox is line-based, and invalid UTF-8 is
  // replaced instead of making dump throw.
  outbox_.Append(
      event.ToJson(UtcNowText(), NewEventId()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  Write(LoggingLevel::Debug, Str("AnalyticsClient: recorded ", name));
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      work_ = true;
    }
    wake_.notify_all();
  }
  return true;
}

void OutboxAnalyticsClient::UploadNow() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    work_ = force_ = true;
  }
  wake_.notify_all();
}

void OutboxAnalyticsClient::SetOnUploadResult(std::function<void(const UploadResult&)> callback) {
  std::lock_guard lock(listener_->mutex);
  listener_->callback = std::move(callback);
}

void OutboxAnalyticsClient::RunUploader() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || work_; });
    if (stopping_) return;
    if (!force_ && std::chrono::steady_clock::now() < notBefore_) {
      wake_.wait_until(lock, notBefore_, [&] { return stopping_ || force_; });
      if (stopping_) return;
      continue;  // re-check: the wait ended by time or by UploadNow
    }
    // Cleared before the lock is released, so that an event recorded during the upload sets work_
    // again and is not forgotten. The upload runs unlocked because UploadBatch takes mutex_ itself
    // and callers must not wait for the network.
    work_ = force_ = false;
    lock.unlock();
    bool failed = false;
    bool more = UploadBatch(failed);
    lock.lock();
    if (failed) {
      work_ = true;  // retry once the back-off has passed
    } else if (more) {
      work_ = true;
    }
  }
}

bool OutboxAnalyticsClient::UploadBatch(bool& failed) {
  AnalyticsOutbox::Batch batch = outbox_.Peek(options_.batchSize);
  if (batch.lines == 0) return false;
  if (batch.events.empty()) return outbox_.RemoveFirst(batch.lines);  // only unreadable lines
  std::string body = "[";
  for (size_t i = 0; i < batch.events.size(); ++i) body += (i ? "," : "") + batch.events[i];
  body += "]";
  CollectorAnswer answer = PostJson(options_.collectorUrl, body, options_.requestTimeout);
  UploadResult result{answer.ok(), answer.status, batch.events.size(), answer.error};
  std::chrono::milliseconds delay{0};
  if (result.ok) {
    if (!outbox_.RemoveFirst(batch.lines)) result.error = "uploaded, but the outbox could not be rewritten";
    std::lock_guard lock(mutex_);
    failures_ = 0;
    notBefore_ = {};
  } else {
    failed = true;
    std::lock_guard lock(mutex_);
    // failures_ counts only the earlier failures here: with the default 2000 ms the delays run
    // 2000, 4000, 8000 and so on to 256000, then the ninth, 512000, is cut to 300000. The limit of
    // 20 keeps the shift in range however long the failures last.
    delay = options_.retryDelay * (1LL << std::min(failures_, 20));
    if (delay > options_.maxRetryDelay) delay = options_.maxRetryDelay;
    ++failures_;
    notBefore_ = std::chrono::steady_clock::now() + delay;
  }
  Report(result, delay);
  // True after a successful upload even if that emptied the outbox; the next pass then peeks no
  // lines and the worker goes back to waiting.
  return result.ok && batch.lines > 0;
}

void OutboxAnalyticsClient::Report(const UploadResult& result, std::chrono::milliseconds nextDelay) {
  std::weak_ptr<Listener> weak = listener_;
  LoggingLevel level = loggingLevel();
  // The level is captured by value and the listener weakly, since the client may be gone when this
  // runs.
  MainThreadQueue::instance().Post([weak, result, nextDelay, level] {
    auto listener = weak.lock();
    if (!listener) return;
    std::function<void(const UploadResult&)> callback;
    {
      std::lock_guard lock(listener->mutex);
      if (!listener->alive) return;
      // Copied so that it runs without the lock and may itself call SetOnUploadResult.
      callback = listener->callback;
    }
    if (result.ok && level <= LoggingLevel::Debug) {
      Log::Info(Str("AnalyticsClient: uploaded ", result.events, " events"));
    } else if (!result.ok && level <= LoggingLevel::Warning) {
      std::string why = result.status ? Str("HTTP ", result.status) : result.error;
      Log::Warning(Str("AnalyticsClient: upload of ", result.events, " events failed (", why,
                       "); kept in the outbox, next try in ", nextDelay.count(), " ms"));
    }
    if (callback) callback(result);
  });
}
