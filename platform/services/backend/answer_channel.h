// Carries a client's answers to the main thread through MainThreadQueue. Copies share one
// open flag: once the owning client closes it (in its destructor, on the main thread), answers
// still queued are dropped when drained, so no callback outlives its client. Post from any
// thread.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "platform/core/main_thread_queue.h"
#include "platform/services/backend/game_backend_client.h"

class AnswerChannel {
 public:
  AnswerChannel() : open_(std::make_shared<std::atomic<bool>>(true)) {}

  void Close() const { open_->store(false); }
  bool isOpen() const { return open_->load(); }

  template <class Result>
  void Succeed(GameBackendClient::Callback<Result> onSuccess, Result result) const {
    MainThreadQueue::instance().Post([open = open_, onSuccess = std::move(onSuccess), result = std::move(result)] {
      if (open->load() && onSuccess) onSuccess(result);
    });
  }

  void Fail(GameBackendClient::ErrorCallback onError, BackendError error) const {
    MainThreadQueue::instance().Post([open = open_, onError = std::move(onError), error = std::move(error)] {
      if (open->load() && onError) onError(error);
    });
  }

 private:
  std::shared_ptr<std::atomic<bool>> open_;
};
