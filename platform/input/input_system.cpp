/*
 * Turns queued source events into the per-frame state of Input and passes the primary pointer on
 * to the event system. BeginFrame ages the fingers, polls the sources into pending_ and applies
 * events in order until Apply returns false; that event and those behind it stay queued for the
 * next frame. Lifted fingers stay in fingers_, marked Ended, until the next BeginFrame, and the
 * Apply functions read these phases and the Down and Up flags to decide whether an event must
 * wait.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/camera.h"

namespace {
constexpr long long kSpaceTapPointer = 0;

bool InsideView(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x <= Screen::width && p.y <= Screen::height; }
}  // namespace

InputSystem::InputSystem() { Input::state_ = {}; }

InputSystem::~InputSystem() { Input::state_ = {}; }

void InputSystem::AddSource(InputSource& source) { sources_.push_back(&source); }

void InputSystem::RemoveSource(InputSource& source) {
  std::erase(sources_, &source);
  // Comes before the loop below, which queues releases for the same source that this would
  // otherwise erase.
  std::erase_if(pending_, [&](const Pending& p) { return p.source == &source; });
  for (const Finger& f : fingers_)
    if (f.source == &source && f.touch.phase != TouchPhase::Ended) {
      InputEvent up{InputEvent::Type::PointerUp, f.pointer, f.touch.position, Key::Space};
      pending_.push_back({&source, up});
    }
}

InputSystem::Finger* InputSystem::FindFinger(const InputSource* source, long long pointer) {
  for (Finger& f : fingers_)
    if (f.source == source && f.pointer == pointer) return &f;
  return nullptr;
}

int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    // A finger lifted in this frame still holds its id; with 0 and 2 taken the result is 1.
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
    if (!used) return id;
  }
}

bool InputSystem::ApplyPointerDown(const InputSource* source, long long pointer, Vector2 position) {
  Input::State& s = Input::state_;
  // A finger still listed as Ended holds back its own new press until the next frame removes it.
  if (Finger* f = FindFinger(source, pointer)) return f->touch.phase != TouchPhase::Ended;  // already down: ignored
  // Dropped, not queued: true means handled, and with no Finger stored its later moves and release
  // find nothing.
  if (!InsideView(position)) return true;
  // Only a finger that lands on an empty screen is the primary pointer: a finger left resting
  // after the primary one was lifted never turns into a press.
  const bool becomesPrimary =
      std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
  if (becomesPrimary && s.mouseUp) return false;  // the mouse button was released in this frame
  Finger f{{FreeFingerId(), position, {}, TouchPhase::Began}, source, pointer, position};
  fingers_.push_back(f);
  if (becomesPrimary) {
    primary_ = f.touch.fingerId;
    s.mouseDown = s.mouseHeld = true;
    s.mousePosition = position;
  }
  return true;
}

bool InputSystem::ApplyPointerUp(const InputSource* source, long long pointer, Vector2 position) {
  Finger* f = FindFinger(source, pointer);
  if (!f || f->touch.phase == TouchPhase::Ended) return true;
  if (f->touch.phase == TouchPhase::Began) return false;
  f->touch.position = position;
  f->touch.phase = TouchPhase::Ended;
  if (f->touch.fingerId == primary_) {
    Input::State& s = Input::state_;
    primary_ = -1;
    s.mouseHeld = false;
    s.mouseUp = true;
    s.mousePosition = position;
  }
  return true;
}

bool InputSystem::Apply(const Pending& p) {
  Input::State& s = Input::state_;
  const InputEvent& e = p.event;
  switch (e.type) {
    case InputEvent::Type::PointerDown: return ApplyPointerDown(p.source, e.pointer, e.position);
    case InputEvent::Type::PointerMove:
      if (Finger* f = FindFinger(p.source, e.pointer); f && f->touch.phase != TouchPhase::Ended) {
        f->touch.position = e.position;
        if (f->touch.fingerId == primary_) s.mousePosition = e.position;
      }
      return true;
    case InputEvent::Type::PointerUp: return ApplyPointerUp(p.source, e.pointer, e.position);
    case InputEvent::Type::Hover:
      // While a finger is primary, or was lifted in this frame, the position belongs to it and
      // hovering must not move it.
      if (primary_ < 0 && !s.mouseUp) s.mousePosition = e.position;
      return true;
    case InputEvent::Type::KeyDown: {
      const int k = static_cast<int>(e.key);
      if (s.held[k]) return true;
      if (s.up[k]) return false;
      if (e.key == Key::Space) {
        Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
        // Runs before the key flags are set: when the tap has to wait, the whole key press is
        // tried again next frame.
        if (!ApplyPointerDown(nullptr, kSpaceTapPointer, centre)) return false;
        liftSpaceTap_ = true;
      }
      s.held[k] = s.down[k] = true;
      return true;
    }
    case InputEvent::Type::KeyUp: {
      const int k = static_cast<int>(e.key);
      if (!s.held[k]) return true;
      if (s.down[k]) return false;
      s.held[k] = false;
      s.up[k] = true;
      return true;
    }
  }
  return true;
}

void InputSystem::BeginFrame() {
  Input::State& s = Input::state_;
  std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
  for (Finger& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
    f.previous = f.touch.position;
  }
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown = s.mouseUp = false;

  // Needs the phases already set to Stationary above, as ApplyPointerUp refuses a finger still
  // marked Began.
  if (liftSpaceTap_) {
    liftSpaceTap_ = false;
    if (Finger* f = FindFinger(nullptr, kSpaceTapPointer)) ApplyPointerUp(nullptr, kSpaceTapPointer, f->touch.position);
  }
  for (InputSource* source : sources_) {
    polled_.clear();
    source->Poll(polled_);
    for (const InputEvent& e : polled_) pending_.push_back({source, e});
  }
  size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));

  s.touches.clear();
  for (Finger& f : fingers_) {
    // The net movement of the frame: several moves merge into one delta, and Began or Ended keeps
    // its phase even when this is not zero.
    f.touch.deltaPosition = f.touch.position - f.previous;
    if (f.touch.phase == TouchPhase::Stationary && !(f.touch.deltaPosition == Vector2{}))
      f.touch.phase = TouchPhase::Moved;
    s.touches.push_back(f.touch);
  }

  eventSystem_.BeginFrame(Input::ScreenToCanvas(s.mousePosition));
  // At most one of the two flags is set in a frame, because Apply holds back the event that would
  // set the second.
  if (s.mouseDown) eventSystem_.PointerDown(Input::ScreenToCanvas(s.mousePosition));
  if (s.mouseUp) eventSystem_.PointerUp(Input::ScreenToCanvas(s.mousePosition));
}
