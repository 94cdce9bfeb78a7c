// Runs the scene's timed sequences and delayed calls. Owned by the Scene; components reach it
// through Component::StartSequence / Invoke. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/names.h"
#include "platform/core/sequence.h"

class Component;

struct SequenceTask {
  enum class WaitKind { Running, Time, NextFrame, EndOfFrame, Until };

  uint64_t id = 0;
  Component* owner = nullptr;
  NameId name = kNoName;
  Sequence::Handle root;
  std::coroutine_handle<> resumePoint;  // the innermost suspended frame
  WaitKind kind = WaitKind::Running;
  double resumeAt = 0;
  long waitFrame = 0;        // frame in which the current wait began
  uint64_t waitStamp = 0;    // orders waits begun during a resume pass after it
  std::function<bool()> until;
  bool running = false;      // on the call stack right now
  bool stopped = false;
  bool finished = false;

  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the scene being run; awaitables find it here.
  static Scheduler* current;

  SequenceHandle Start(Component& owner, Sequence seq, NameId name);
  void Stop(SequenceHandle h);
  void Stop(const Component& owner, NameId name);
  void StopAll(const Component& owner);
  bool IsRunning(SequenceHandle h) const;
  int CountRunning(const Component& owner) const;

  void Invoke(Component& owner, NameId name, double delay, double repeatRate, std::function<void()> fn);
  void CancelInvoke(const Component& owner, NameId name);  // kNoName cancels all of the owner's
  bool IsInvoking(const Component& owner, NameId name) const;

  // Frame steps (see Scene::Frame).
  void RunDueInvokes();
  void ResumeTimed();
  void ResumeEndOfFrame();

  // Called by the awaitables.
  void Suspend(SequenceTask& t, SequenceTask::WaitKind kind, double resumeAt, std::coroutine_handle<> at);

  size_t taskCount() const { return tasks_.size(); }

 private:
  struct DelayedCall {
    uint64_t id;
    Component* owner;
    NameId name;
    double due;
    double repeat;  // < 0: once
    long startFrame;
    std::function<void()> fn;
    bool cancelled;
  };

  void ResumeTask(SequenceTask& t);
  void Compact();
  void Destroy(SequenceTask* t);

  std::vector<SequenceTask*> tasks_;
  std::vector<DelayedCall> calls_;
  std::vector<DelayedCall> pendingCalls_;  // scheduled while the list is being run
  bool runningCalls_ = false;
  uint64_t nextId_ = 1;
  uint64_t stamp_ = 1;
  Scheduler* previous_ = nullptr;
};
