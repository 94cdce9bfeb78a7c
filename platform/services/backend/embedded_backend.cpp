#include "platform/services/backend/embedded_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>

#include "platform/core/log.h"
#include "platform/services/backend/backend_random.h"
#include "platform/services/backend/backend_service.h"

namespace {
// Simulated failures draw from a stream of their own, so that the failure rate changes no
// player id or name drawn from the same seed.
constexpr std::uint64_t FAILURE_STREAM = 0x6A09E667F3BCC909ull;

// Options come from the command line: out-of-range values are brought back, with a warning.
BackendOptions Checked(BackendOptions options) {
  if (!(options.latencySeconds >= 0) || !std::isfinite(options.latencySeconds)) {
    Log::Warning(Str("EmbeddedBackend: latency ", options.latencySeconds, " s is not a duration; using 0"));
    options.latencySeconds = 0;
  }
  if (!(options.failureRate >= 0 && options.failureRate <= 1)) {
    const double rate = std::isnan(options.failureRate) ? 0 : std::clamp(options.failureRate, 0.0, 1.0);
    Log::Warning(Str("EmbeddedBackend: failure rate ", options.failureRate, " is outside 0..1; using ", rate));
    options.failureRate = rate;
  }
  return options;
}

std::uint64_t ResolvedSeed(std::uint64_t seed) {
  if (seed != 0) return seed;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ 1;  // never 0 again
}
}  // namespace

// Requests waiting for the worker. Shared by the backend and its worker thread.
struct EmbeddedBackend::Queue {
  using Job = std::function<void(BackendService& service, bool simulateFailure)>;

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;  // jobs empty and none in progress
  std::deque<Job> jobs;
  bool busy = false;  // the worker is serving a job
  bool stopping = false;

  // The worker: opens the file, then serves jobs in order until told to stop.
  static void Run(const std::shared_ptr<Queue>& queue, BackendOptions options, std::uint64_t seed) {
    BackendService service(options.path, seed);
    BackendRandom failures(seed ^ FAILURE_STREAM);
    const auto latency = std::chrono::duration<double>(options.latencySeconds);
    for (;;) {
      Job job;
      {
        std::unique_lock lock(queue->mutex);
        queue->wake.wait(lock, [&] { return queue->stopping || !queue->jobs.empty(); });
        if (queue->stopping) return;
        job = std::move(queue->jobs.front());
        queue->jobs.pop_front();
        queue->busy = true;
        // The simulated network: the frame goes on meanwhile; shutting down cuts it short.
        if (options.latencySeconds > 0 && queue->wake.wait_for(lock, latency, [&] { return queue->stopping; })) {
          queue->busy = false;
          queue->idle.notify_all();
          return;
        }
      }
      const bool fail = options.failureRate > 0 && failures.Unit() < options.failureRate;
      job(service, fail);
      std::lock_guard lock(queue->mutex);
      queue->busy = false;
      if (queue->jobs.empty()) queue->idle.notify_all();
    }
  }
};

EmbeddedBackend::EmbeddedBackend(BackendOptions options)
    : options_(Checked(std::move(options))), queue_(std::make_shared<Queue>()) {
  worker_ = std::thread(&Queue::Run, queue_, options_, ResolvedSeed(options_.seed));
}

EmbeddedBackend::~EmbeddedBackend() {
  answers_.Close();
  std::deque<Queue::Job> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
    dropped.swap(queue_->jobs);
  }
  queue_->wake.notify_all();
  queue_->idle.notify_all();
  worker_.join();
}  // dropped requests (and their callbacks) go here, on the caller's thread

void EmbeddedBackend::WaitUntilIdle() {
  std::unique_lock lock(queue_->mutex);
  queue_->idle.wait(lock, [&] { return queue_->stopping || (queue_->jobs.empty() && !queue_->busy); });
}

template <class Request>
void EmbeddedBackend::Submit(const Request& request, Callback<typename Request::Result> onSuccess,
                             ErrorCallback onError) {
  using Result = typename Request::Result;
  Queue::Job job = [request, onSuccess = std::move(onSuccess), onError = std::move(onError), answers = answers_](
                       BackendService& service, bool simulateFailure) mutable {
    if (simulateFailure) {
      answers.Fail(std::move(onError), {BackendError::Code::SimulatedFailure, "simulated failure"});
      return;
    }
    Outcome<Result> outcome = service.Handle(request);
    if (outcome.ok())
      answers.Succeed<Result>(std::move(onSuccess), std::move(outcome.value()));
    else
      answers.Fail(std::move(onError), outcome.error());
  };
  {
    std::lock_guard lock(queue_->mutex);
    queue_->jobs.push_back(std::move(job));
  }
  queue_->wake.notify_one();
}

// Every request kind, for the callers that reach Submit through BackendClientOf.
template void EmbeddedBackend::Submit(const LoginWithCustomIdRequest&, Callback<LoginResult>, ErrorCallback);
template void EmbeddedBackend::Submit(const ExecuteCloudFunctionRequest&, Callback<ExecuteCloudFunctionResult>,
                                      ErrorCallback);
template void EmbeddedBackend::Submit(const UpdateDisplayNameRequest&, Callback<UpdateDisplayNameResult>,
                                      ErrorCallback);
template void EmbeddedBackend::Submit(const UpdatePlayerStatisticsRequest&, Callback<UpdatePlayerStatisticsResult>,
                                      ErrorCallback);
template void EmbeddedBackend::Submit(const GetLeaderboardRequest&, Callback<GetLeaderboardResult>, ErrorCallback);
template void EmbeddedBackend::Submit(const GetLeaderboardAroundPlayerRequest&, Callback<GetLeaderboardResult>,
                                      ErrorCallback);
