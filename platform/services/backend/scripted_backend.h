// A backend for the game's tests: records every request and answers only when the test says
// so, with the result or error it gives. Answers follow the GameBackendClient contract (through
// the main-thread queue, never inside the call, none after destruction).
//
//   ScriptedBackend backend;
//   ...                                  // the game logs in
//   ASSERT_EQ(backend.PendingCount<LoginWithCustomIdRequest>(), 1);
//   backend.Answer<LoginWithCustomIdRequest>(login);   // runs at the next Drain()
#pragma once

#include <deque>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/services/backend/answer_channel.h"
#include "platform/services/backend/backend_client_of.h"

class ScriptedBackend final : public BackendClientOf<ScriptedBackend> {
 public:
  using Request = std::variant<LoginWithCustomIdRequest, ExecuteCloudFunctionRequest, UpdateDisplayNameRequest,
                               UpdatePlayerStatisticsRequest, GetLeaderboardRequest, GetLeaderboardAroundPlayerRequest>;

  ScriptedBackend() = default;
  ~ScriptedBackend() override { answers_.Close(); }
  ScriptedBackend(const ScriptedBackend&) = delete;
  ScriptedBackend& operator=(const ScriptedBackend&) = delete;

  // Every request made, oldest first, answered or not.
  const std::vector<Request>& requests() const { return requests_; }
  // The requests of one kind, oldest first, answered or not.
  template <class R>
  std::vector<R> RequestsOf() const {
    std::vector<R> out;
    for (const auto& request : requests_)
      if (const R* r = std::get_if<R>(&request)) out.push_back(*r);
    return out;
  }

  // Requests of one kind still waiting for an answer.
  template <class R>
  int PendingCount() const {
    return static_cast<int>(Waiting<R>().size());
  }
  // The oldest unanswered request of that kind; nullptr when none waits.
  template <class R>
  const R* OldestPending() const {
    const auto& waiting = Waiting<R>();
    return waiting.empty() ? nullptr : &waiting.front().request;
  }

  // Answers the oldest unanswered request of kind R with result (or error); the callback runs
  // at the next drain of the main-thread queue. False when no such request waits.
  template <class R>
  bool Answer(typename R::Result result) {
    auto& waiting = Waiting<R>();
    if (waiting.empty()) return false;
    answers_.Succeed<typename R::Result>(std::move(waiting.front().onSuccess), std::move(result));
    waiting.pop_front();
    return true;
  }
  template <class R>
  bool Fail(BackendError error) {
    auto& waiting = Waiting<R>();
    if (waiting.empty()) return false;
    answers_.Fail(std::move(waiting.front().onError), std::move(error));
    waiting.pop_front();
    return true;
  }

 private:
  template <class R>
  struct Pending {
    R request;
    Callback<typename R::Result> onSuccess;
    ErrorCallback onError;
  };

  template <class R>
  std::deque<Pending<R>>& Waiting() {
    return std::get<std::deque<Pending<R>>>(pending_);
  }
  template <class R>
  const std::deque<Pending<R>>& Waiting() const {
    return std::get<std::deque<Pending<R>>>(pending_);
  }

  friend BackendClientOf<ScriptedBackend>;
  template <class R>
  void Submit(const R& request, Callback<typename R::Result> onSuccess, ErrorCallback onError) {
    requests_.push_back(request);
    Waiting<R>().push_back({request, std::move(onSuccess), std::move(onError)});
  }

  std::vector<Request> requests_;
  std::tuple<std::deque<Pending<LoginWithCustomIdRequest>>, std::deque<Pending<ExecuteCloudFunctionRequest>>,
             std::deque<Pending<UpdateDisplayNameRequest>>, std::deque<Pending<UpdatePlayerStatisticsRequest>>,
             std::deque<Pending<GetLeaderboardRequest>>, std::deque<Pending<GetLeaderboardAroundPlayerRequest>>>
      pending_;
  AnswerChannel answers_;
};
