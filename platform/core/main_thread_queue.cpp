/*
 * Producers append to items_ under the lock; Drain swaps the whole batch into running_ and runs it
 * unlocked, so a work item may itself call Post without deadlocking.
 */
#include "platform/core/main_thread_queue.h"

MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue q;
  return q;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return 0;
    running_.swap(items_);
  }
  int n = 0;
  for (auto& work : running_) {
    if (work) work();
    ++n;
  }
  running_.clear();  // keeps its capacity: no allocation in steady play
  return n;
}

size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}
