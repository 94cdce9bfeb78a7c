/*
 * Runs sequences as coroutine tasks and keeps a list of delayed calls. Start runs a sequence up to
 * its first wait; the awaitable then calls Suspend, which records the kind of wait and the
 * innermost frame on the task. ResumeTimed and ResumeEndOfFrame later resume what is due. Nested
 * sequences share the task of their root, so stopping that task stops the whole chain. Stopping
 * only sets a flag, and Compact frees the task after a pass, never while it is on the call stack.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/block_pool.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

Scheduler* Scheduler::current = nullptr;

namespace {
// Slack for due times: summed frame lengths may fall a hair short of the target, which would cost
// a whole extra frame.
constexpr double kEpsilon = 1e-6;
}

// --- coroutine plumbing -----------------------------------------------------------------------

void* Sequence::promise_type::operator new(std::size_t size) { return block_pool::Allocate(size); }
void Sequence::promise_type::operator delete(void* p, std::size_t size) { block_pool::Free(p, size); }
void* SequenceTask::operator new(std::size_t size) { return block_pool::Allocate(size); }
void SequenceTask::operator delete(void* p, std::size_t size) { block_pool::Free(p, size); }

// Returning a handle transfers control without nesting another resume, so long chains do not
// deepen the stack. A root has no continuation: it marks its task finished, and the no-op handle
// returns control to ResumeTask.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;  // a nested sequence ended: its parent goes on now
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

// Rethrows only to find the type for the log. The exception ends here and the coroutine goes on to
// its final suspend, so a waiting parent continues as after a normal end.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Str("Sequence stopped by an exception: ", e.what()));
  } catch (...) {
    Log::Error("Sequence stopped by an exception");
  }
}

// Without a task the awaitables only log the error; nothing is registered, so the scheduler will
// not resume that sequence.
static SequenceTask* TaskOf(Sequence::Handle h) {
  SequenceTask* t = h.promise().task;
  if (!t) Log::Error("A sequence waited without having been started on a component");
  return t;
}

void Wait::await_suspend(Sequence::Handle h) const {
  // The deadline is in scaled time, so a time scale of 0 holds the wait.
  if (auto* t = TaskOf(h)) Scheduler::current->Suspend(*t, SequenceTask::WaitKind::Time, Time::time + seconds, h);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
  if (auto* t = TaskOf(h)) Scheduler::current->Suspend(*t, SequenceTask::WaitKind::NextFrame, 0, h);
}
void EndOfFrame::await_suspend(Sequence::Handle h) const {
  if (auto* t = TaskOf(h)) Scheduler::current->Suspend(*t, SequenceTask::WaitKind::EndOfFrame, 0, h);
}
void WaitUntil::await_suspend(Sequence::Handle h) {
  if (auto* t = TaskOf(h)) {
    t->until = condition;
    Scheduler::current->Suspend(*t, SequenceTask::WaitKind::Until, 0, h);
  }
}

std::coroutine_handle<> RunAwaiter::await_suspend(Sequence::Handle parent) {
  auto& cp = child.handle().promise();
  // Both links must be set before the child runs: its waits suspend the shared task, and its end
  // returns to the parent through continuation.
  cp.task = parent.promise().task;
  cp.continuation = parent;
  return child.handle();  // start the child at once, on the parent's task
}

// --- scheduler --------------------------------------------------------------------------------

Scheduler::Scheduler() : previous_(current) {
  current = this;
  tasks_.reserve(256);
  calls_.reserve(128);
  pendingCalls_.reserve(32);
}

Scheduler::~Scheduler() {
  for (SequenceTask* t : tasks_) Destroy(t);
  tasks_.clear();
  if (current == this) current = previous_;
}

void Scheduler::Destroy(SequenceTask* t) {
  if (t->root) t->root.destroy();
  delete t;
}

SequenceHandle Scheduler::Start(Component& owner, Sequence seq, NameId name) {
  if (!seq.valid()) return {};
  auto* t = new SequenceTask;
  t->id = nextId_++;
  t->owner = &owner;
  t->name = name;
  t->root = seq.Release();
  // Set before the first resume, because the first wait already looks the task up through the
  // promise.
  t->root.promise().task = t;
  t->resumePoint = t->root;
  tasks_.push_back(t);
  ResumeTask(*t);  // eager: run up to the first wait now
  return {t->id};
}

void Scheduler::Suspend(SequenceTask& t, SequenceTask::WaitKind kind, double resumeAt, std::coroutine_handle<> at) {
  t.kind = kind;
  t.resumeAt = resumeAt;
  t.waitFrame = Time::frameCount;
  // Keeps a wait begun inside a pass out of that same pass: in pass 7 it is stamped 7 and skipped
  // as 7 >= 7, while pass 8 may take it.
  t.waitStamp = stamp_;
  t.resumePoint = at;
}

void Scheduler::ResumeTask(SequenceTask& t) {
  if (t.stopped || t.finished) return;
  t.kind = SequenceTask::WaitKind::Running;
  t.until = nullptr;
  // While this is set, Compact and the resume passes leave the task alone, so a frame in execution
  // is neither freed nor entered again.
  t.running = true;
  t.resumePoint.resume();
  t.running = false;
  // The coroutine frame is freed at once, the task itself by Compact. Clearing root keeps Destroy
  // from freeing the frame twice.
  if (t.finished && t.root) {
    t.root.destroy();
    t.root = {};
  }
}

// A sequence that stops itself still runs on to its next wait or its end, and is then not resumed.
void Scheduler::Stop(SequenceHandle h) {
  for (SequenceTask* t : tasks_)
    if (t->id == h.id) t->stopped = true;
}

void Scheduler::Stop(const Component& owner, NameId name) {
  for (SequenceTask* t : tasks_)
    if (t->owner == &owner && t->name == name) t->stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (SequenceTask* t : tasks_)
    if (t->owner == &owner) t->stopped = true;
}

bool Scheduler::IsRunning(SequenceHandle h) const {
  for (const SequenceTask* t : tasks_)
    if (t->id == h.id) return !t->stopped && !t->finished;
  return false;
}

int Scheduler::CountRunning(const Component& owner) const {
  int n = 0;
  for (const SequenceTask* t : tasks_)
    if (t->owner == &owner && !t->stopped && !t->finished) ++n;
  return n;
}

void Scheduler::ResumeTimed() {
  ++stamp_;
  const uint64_t pass = stamp_;
  const size_t n = tasks_.size();  // sequences started during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Refers to the heap object, not the vector slot, so it survives tasks_ growing during a
    // resume.
    SequenceTask& t = *tasks_[i];
    // The frame test matters for waits begun earlier in this frame, such as in Update: a NextFrame
    // from there must not end now.
    if (t.stopped || t.finished || t.running || t.waitStamp >= pass || t.waitFrame >= Time::frameCount) continue;
    bool due = false;
    switch (t.kind) {
      case SequenceTask::WaitKind::Time: due = Time::time + kEpsilon >= t.resumeAt; break;
      case SequenceTask::WaitKind::NextFrame: due = true; break;
      // An empty condition counts as met, so such a wait ends at the next eligible pass.
      case SequenceTask::WaitKind::Until: due = !t.until || t.until(); break;
      default: break;
    }
    if (due) ResumeTask(t);
  }
  Compact();
}

void Scheduler::ResumeEndOfFrame() {
  ++stamp_;
  const uint64_t pass = stamp_;
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceTask& t = *tasks_[i];
    // There is no frame test here: an EndOfFrame wait begun earlier in this frame ends in this
    // frame.
    if (t.stopped || t.finished || t.running || t.waitStamp >= pass) continue;
    if (t.kind == SequenceTask::WaitKind::EndOfFrame) ResumeTask(t);
  }
  Compact();
}

// Compacts in place and keeps the order, so tasks go on resuming in the order they were started.
void Scheduler::Compact() {
  auto keep = tasks_.begin();
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    SequenceTask* t = *it;
    if ((t->stopped || t->finished) && !t->running) {
      Destroy(t);
    } else {
      *keep++ = t;
    }
  }
  tasks_.erase(keep, tasks_.end());
}

// --- delayed calls ----------------------------------------------------------------------------

void Scheduler::Invoke(Component& owner, NameId name, double delay, double repeatRate, std::function<void()> fn) {
  // Recording the frame keeps even a call with zero delay from running in the frame that schedules
  // it.
  DelayedCall call{nextId_++, &owner, name, Time::time + delay, repeatRate, Time::frameCount, std::move(fn), false};
  (runningCalls_ ? pendingCalls_ : calls_).push_back(std::move(call));
}

void Scheduler::CancelInvoke(const Component& owner, NameId name) {
  // Only flags the calls, so it may be used from inside a running one; RunDueInvokes erases them.
  for (auto* list : {&calls_, &pendingCalls_})
    for (auto& c : *list)
      if (c.owner == &owner && (name == kNoName || c.name == name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, NameId name) const {
  for (const auto* list : {&calls_, &pendingCalls_})
    for (const auto& c : *list)
      if (!c.cancelled && c.owner == &owner && (name == kNoName || c.name == name)) return true;
  return false;
}

void Scheduler::RunDueInvokes() {
  runningCalls_ = true;
  for (size_t i = 0; i < calls_.size(); ++i) {
    // The reference stays valid during the call because new calls go to pendingCalls_ while
    // runningCalls_ is set.
    DelayedCall& c = calls_[i];
    if (c.cancelled || c.startFrame >= Time::frameCount || Time::time + kEpsilon < c.due) continue;
    if (c.repeat < 0) {
      c.cancelled = true;  // once: gone before it runs, so IsInvoking is false inside it
    } else {
      // A repeat of 0 uses one frame as its interval. If due 1.0 with repeat 0.5 is met only at
      // time 3.0, the new due 1.5 is raised to 3.0, so the missed calls are dropped.
      c.due += c.repeat > 0 ? c.repeat : Time::kFixedFrame;
      if (c.due + kEpsilon < Time::time) c.due = Time::time;  // no burst of catch-up calls
    }
    Component* owner = c.owner;
    NameId name = c.name;
    if (c.fn) {
      auto fn = c.fn;  // the list may change inside the call
      fn();
    } else if (!owner->CallMethod(NameOf(name))) {
      Log::Warning(Str("Trying to Invoke method: ", owner->name(), ".", NameOf(name), " couldn't be called."));
    }
  }
  runningCalls_ = false;
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  // Calls cancelled while pending move over too; the next run skips and erases them.
  for (auto& c : pendingCalls_) calls_.push_back(std::move(c));
  pendingCalls_.clear();
}
