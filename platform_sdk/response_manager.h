// Deferred work for the main thread: any thread appends an item; the provider runs them once
// per frame, before the platform events.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace Velmora {

class ResponseDispatcher {
 public:
  virtual ~ResponseDispatcher() = default;
  virtual void DispatchResponse() = 0;
};

class ResponseManager {
 public:
  // Any thread.
  static void AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> response);
  static void AddNewResponseFromAnyThread(std::function<void()> work);  // wrapped in a dispatcher
  // Main thread, once per frame: runs items until the list is empty, each taken out under the
  // lock and run outside it (so items may add more, which run in this same drain). An item's
  // exception passes through; it is already removed, the rest wait for the next frame.
  static void DispatchResponseOnUiThread();
  static size_t Count();
  static void Clear();  // tests

 private:
  static std::mutex& Lock();
  static std::deque<std::shared_ptr<ResponseDispatcher>>& responseQueue();
};

}  // namespace Velmora
