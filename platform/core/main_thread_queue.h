// Work handed to the main thread by other threads (backend client, analytics, platform events).
// Post from any thread; the scene drains it once per frame, before input.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  static MainThreadQueue& instance();

  void Post(std::function<void()> work);
  // Runs the items posted before the call, in order; items posted meanwhile wait for the next
  // drain. Returns how many ran.
  int Drain();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
  std::vector<std::function<void()>> running_;
};
