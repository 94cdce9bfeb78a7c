// The game's own backend: accounts, names and leaderboards in a local SQLite file, served on a
// worker thread of its own so that a frame never waits for the file. Several backends, in one
// process or in several (profiles played one after another or at once), may share one file.
// Follows the contract of GameBackendClient; requests are answered in order, one at a time.
#pragma once

#include <memory>
#include <thread>

#include "platform/services/backend/answer_channel.h"
#include "platform/services/backend/backend_client_of.h"
#include "platform/services/backend/backend_options.h"

class EmbeddedBackend final : public BackendClientOf<EmbeddedBackend> {
 public:
  // Starts the worker, which opens options.path (see BackendDatabase: a file that cannot be
  // used is logged once and every request then fails with ServiceUnavailable). Latencies below
  // 0 and failure rates outside 0..1 are brought into range with a warning.
  explicit EmbeddedBackend(BackendOptions options);
  // Drops the requests not yet started, waits for the one in progress (a latency wait is cut
  // short) and joins the worker. Answers still in the main-thread queue are dropped there.
  ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  // Blocks until every request sent so far has been served and its answer posted to the
  // main-thread queue (the next frame delivers it). Headless runs call it before each frame so
  // that a scripted or seeded run sees the answers in the same frames however busy the machine
  // is; a windowed game never waits.
  void WaitUntilIdle();

  const BackendOptions& options() const { return options_; }

 private:
  friend BackendClientOf<EmbeddedBackend>;
  struct Queue;

  template <class Request>
  void Submit(const Request& request, Callback<typename Request::Result> onSuccess, ErrorCallback onError);

  BackendOptions options_;
  AnswerChannel answers_;
  std::shared_ptr<Queue> queue_;
  std::thread worker_;
};
