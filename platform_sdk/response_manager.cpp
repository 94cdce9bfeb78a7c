/*
 * Keeps one process-wide list of work items, first in, first out, behind a single mutex. Producers
 * append a dispatcher object or a plain function that gets wrapped in one, and the drain pops from
 * the front. The mutex covers the list operations and is not held while an item runs.
 */
#include "platform_sdk/response_manager.h"

namespace Velmora {

namespace {
class FunctionResponse : public ResponseDispatcher {
 public:
  explicit FunctionResponse(std::function<void()> work) : work_(std::move(work)) {}
  void DispatchResponse() override {
    if (work_) work_();
  }

 private:
  std::function<void()> work_;
};
}  // namespace

std::mutex& ResponseManager::Lock() {
  // Allocated once and never freed, so a thread still running during process exit can lock it
  // after static destructors have begun.
  static auto* lock = new std::mutex();
  return *lock;
}

std::deque<std::shared_ptr<ResponseDispatcher>>& ResponseManager::responseQueue() {
  static auto* queue = new std::deque<std::shared_ptr<ResponseDispatcher>>();
  return *queue;
}

void ResponseManager::AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> response) {
  if (!response) return;
  std::lock_guard lock(Lock());
  responseQueue().push_back(std::move(response));
}

void ResponseManager::AddNewResponseFromAnyThread(std::function<void()> work) {
  AddNewResponseFromAnyThread(std::make_shared<FunctionResponse>(std::move(work)));
}

void ResponseManager::DispatchResponseOnUiThread() {
  while (true) {
    std::shared_ptr<ResponseDispatcher> item;
    {
      std::lock_guard lock(Lock());
      if (responseQueue().empty()) return;
      // Moving the pointer out keeps the item alive after the pop.
      item = std::move(responseQueue().front());
      responseQueue().pop_front();
    }
    item->DispatchResponse();
  }
}

size_t ResponseManager::Count() {
  std::lock_guard lock(Lock());
  return responseQueue().size();
}

void ResponseManager::Clear() {
  std::lock_guard lock(Lock());
  responseQueue().clear();
}

}  // namespace Velmora
