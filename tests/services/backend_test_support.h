// Helpers for the backend tests: send a request, drain the main-thread queue until it is
// answered, read the answer.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/main_thread_queue.h"
#include "platform/services/backend/game_backend_client.h"

// Drains until done() holds or timeout passes; returns the number of drains that ran.
inline int DrainUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(20000)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int drains = 0;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    MainThreadQueue::instance().Drain();
    ++drains;
    if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return drains;
}

// Runs what earlier tests left in the queue (answers of destroyed clients, which are dropped).
inline void DrainLeftovers() {
  while (MainThreadQueue::instance().Drain() > 0) {
  }
}

// The answer to one request, filled in by its callbacks.
template <class Result>
struct Reply {
  std::optional<Result> value;
  std::optional<BackendError> error;
  int callbacks = 0;  // how many callbacks ran: exactly one is right

  bool answered() const { return callbacks > 0; }
  bool failedWith(BackendError::Code code) const { return error && error->code == code; }
};

inline void Send(GameBackendClient& c, const LoginWithCustomIdRequest& r, auto ok, auto fail) {
  c.LoginWithCustomId(r, ok, fail);
}
inline void Send(GameBackendClient& c, const ExecuteCloudFunctionRequest& r, auto ok, auto fail) {
  c.ExecuteCloudFunction(r, ok, fail);
}
inline void Send(GameBackendClient& c, const UpdateDisplayNameRequest& r, auto ok, auto fail) {
  c.UpdateDisplayName(r, ok, fail);
}
inline void Send(GameBackendClient& c, const UpdatePlayerStatisticsRequest& r, auto ok, auto fail) {
  c.UpdatePlayerStatistics(r, ok, fail);
}
inline void Send(GameBackendClient& c, const GetLeaderboardRequest& r, auto ok, auto fail) {
  c.GetLeaderboard(r, ok, fail);
}
inline void Send(GameBackendClient& c, const GetLeaderboardAroundPlayerRequest& r, auto ok, auto fail) {
  c.GetLeaderboardAroundPlayer(r, ok, fail);
}

// Sends the request; the reply fills in as the queue is drained. The reply must outlive the
// answer (or the client).
template <class Request>
void SendInto(GameBackendClient& client, const Request& request, Reply<typename Request::Result>& reply) {
  using Result = typename Request::Result;
  Send(
      client, request,
      [&reply](const Result& result) {
        reply.value = result;
        ++reply.callbacks;
      },
      [&reply](const BackendError& error) {
        reply.error = error;
        ++reply.callbacks;
      });
}

// Sends the request and waits for its answer.
template <class Request>
Reply<typename Request::Result> Call(GameBackendClient& client, const Request& request) {
  Reply<typename Request::Result> reply;
  SendInto(client, request, reply);
  DrainUntil([&] { return reply.answered(); });
  EXPECT_TRUE(reply.answered()) << "no answer in time";
  return reply;
}

inline LoginResult Login(GameBackendClient& client, const std::string& customId) {
  auto reply = Call(client, LoginWithCustomIdRequest{customId});
  EXPECT_TRUE(reply.value) << customId << ": " << (reply.error ? reply.error->Report() : "no answer");
  return reply.value.value_or(LoginResult{});
}

inline std::string ErrorText(const std::optional<BackendError>& error) { return error ? error->Report() : "none"; }
