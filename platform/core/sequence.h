// Timed sequences: C++20 coroutines that run across frames on the scaled game clock.
//
//   Sequence Flash() {
//     image->color = white;
//     co_await Wait(0.2f);          // scaled game time
//     co_await NextFrame();
//     co_await Run(FadeOut());      // a nested sequence; resumes in the frame it ends
//   }
//   owner.StartSequence(Flash(), "Flash");
//
// Starting a sequence runs it at once up to its first wait (eager). It belongs to the component
// it was started on, and stops when that component's object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

struct SequenceTask;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceTask* task = nullptr;             // the started root this frame runs under
    std::coroutine_handle<> continuation;     // the parent awaiting this one, if nested

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return h_ && h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Identifies one started sequence; stays safe to use after the sequence has ended.
struct SequenceHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
};

// --- awaitables -------------------------------------------------------------------------------

// Resumes in the first later frame whose game time is at least now + seconds.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in step 5 of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds (checked in step 5).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Runs a nested sequence to its end (eagerly, at once) and then goes on, in the same frame.
struct RunAwaiter {
  Sequence child;
  bool await_ready() const noexcept { return !child.valid(); }
  std::coroutine_handle<> await_suspend(Sequence::Handle parent);
  void await_resume() const noexcept {}
};
inline RunAwaiter Run(Sequence child) { return RunAwaiter{std::move(child)}; }
