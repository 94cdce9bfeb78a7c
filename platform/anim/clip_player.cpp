/*
 * Plays clips by writing curve values straight into the bound objects. Starting a clip resolves
 * its bindings to pointers, samples time 0 and fires the events there; each later step finds the
 * new playhead, applies the values, then walks the same stretch again to fire the events passed.
 * Event handlers can re-enter the player, so every start and halt raises a shared change counter,
 * and code that may have run a handler compares it with a saved mark before going on.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"

namespace {
using WrapMode = AnimationClip::WrapMode;

// Float playheads meet key and event times within this margin (1/60 s steps do not add up
// exactly).
constexpr double kEpsilon = 1e-5;
// Wraps walked event by event in one frame; beyond that the playhead jumps.
constexpr int kMaxWraps = 64;

struct Playhead {
  double time;
  int direction;  // +1 forwards, -1 backwards (PingPong)
};

// Moves a playhead on by dt, calling span(from, to, forward, includeFrom) for each piece the
// playhead sweeps (a wrap or a turn starts a new piece). span returns false to give up.
template <typename Span>
Playhead Walk(WrapMode wrap, double len, Playhead from, double dt, Span&& span) {
  // Apart from span this has no side effects, so Step can walk the same inputs twice: once for the
  // destination, once for the events.
  switch (wrap) {
    case WrapMode::Once:
    case WrapMode::ClampForever: {
      double b = from.time + dt;
      // Snapping to exactly len lets Step test for the end with a plain comparison. With len 0.5,
      // a playhead at 0.499995 becomes 0.5.
      if (b >= len - kEpsilon) b = len;
      span(from.time, b, true, false);
      return {b, 1};
    }
    case WrapMode::Loop: {
      // A loop without length would wrap again and again without using up any time, so the
      // playhead is pinned to 0.
      if (len <= kEpsilon) return {0, 1};
      double a = from.time, rest = dt;
      bool includeFrom = false;
      for (int i = 0; i < kMaxWraps; ++i) {
        double b = a + rest;
        if (b < len - kEpsilon) {
          span(a, b, true, includeFrom);
          return {b, 1};
        }
        // The playhead returned on giving up goes unused: Step takes its position from the first
        // walk, whose span never gives up.
        if (!span(a, len, true, includeFrom)) return {0, 1};
        // The overshoot carries into the next cycle: with len 1, a 0.9 and rest 0.3, b is 1.2 and
        // the next piece runs from 0 to 0.2. The max covers a b just short of len, which would
        // leave a negative rest.
        rest = std::max(0.0, b - len);
        a = 0;
        includeFrom = true;  // the start of the next cycle is a new pass over time 0
      }
      // Past the wrap limit the playhead still lands at the right phase of the cycle, but the
      // events of the skipped cycles do not fire.
      return {std::fmod(rest, len), 1};
    }
    case WrapMode::PingPong: {
      if (len <= kEpsilon) return {0, 1};
      double a = from.time, rest = dt;
      int dir = from.direction;
      for (int i = 0; i < kMaxWraps; ++i) {
        if (dir > 0) {
          double b = a + rest;
          if (b < len - kEpsilon) {
            span(a, b, true, false);
            return {b, 1};
          }
          if (!span(a, len, true, false)) return {len, -1};
          // The overshoot is spent going back: with len 1, a 0.9 and rest 0.3, the playhead turns
          // at 1 and ends at 0.8. The returning piece leaves out its start, so an event at the
          // turn fires once.
          rest = std::max(0.0, b - len);
          a = len;
          dir = -1;
        } else {
          double b = a - rest;
          if (b > kEpsilon) {
            span(a, b, false, false);
            return {b, -1};
          }
          if (!span(a, 0, false, false)) return {0, 1};
          rest = std::max(0.0, -b);
          a = 0;
          dir = 1;
        }
      }
      // At the limit the time left over is dropped and the playhead rests on the end it last
      // reached.
      return {a, dir};
    }
  }
  return from;
}

Color* ColorOf(GameObject& go) {
  if (auto* g = go.GetComponent<Graphic>()) return &g->color;
  if (auto* r = go.GetComponent<SpriteRenderer>()) return &r->color;
  return nullptr;
}

Component* RendererOf(GameObject& go) {
  if (auto* g = go.GetComponent<Graphic>()) return g;
  return go.GetComponent<SpriteRenderer>();
}
}  // namespace

// What a binding drives; exactly one member is set when the target was found.
struct ClipPlayer::Target {
  float* value = nullptr;
  Vector3* scale = nullptr;
  Component* component = nullptr;  // enabled flag
  GameObject* object = nullptr;    // active flag
};

// Held through a unique_ptr in states_, so a State reference stays valid when a handler adds clips
// and the vector grows.
struct ClipPlayer::State {
  AnimationClip clip;
  bool playing = false;
  double time = 0;
  int direction = 1;
  long playFrame = -1;  // the frame of the last Play, which does not advance the playhead
  // This list and the two warning lists match the clip's bindings and events by index; Resolve
  // sizes them at each play.
  std::vector<Target> targets;
  std::vector<char> bindingWarned;
  std::vector<char> eventWarned;
};

ClipPlayer::ClipPlayer(Component& owner) : owner_(&owner) {}
// Defined here because destroying the unique_ptrs needs the complete State type, which the header
// only declares.
ClipPlayer::~ClipPlayer() = default;

AnimationClip& ClipPlayer::AddClip(AnimationClip clip) {
  State* s = Find(clip.name);
  if (s) {
    if (s->playing) Halt(*s);
    *s = State{};
  } else {
    states_.push_back(std::make_unique<State>());
    s = states_.back().get();
  }
  s->clip = std::move(clip);
  // The play-time lists sized for the clip as added: its first play during a game allocates
  // nothing (a clip built on after it was added may still grow them then).
  s->targets.reserve(s->clip.bindings().size());
  s->bindingWarned.reserve(s->clip.bindings().size());
  s->eventWarned.reserve(s->clip.events().size());
  // Refers to the stored clip, so the caller can go on building it; curves added later are bound
  // at its next play.
  return s->clip;
}

ClipPlayer::State* ClipPlayer::Find(std::string_view name) const {
  for (auto& s : states_)
    if (s->clip.name == name) return s.get();
  return nullptr;
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
  State* s = Find(name);
  return s ? &s->clip : nullptr;
}

const AnimationClip* ClipPlayer::firstClip() const { return states_.empty() ? nullptr : &states_.front()->clip; }

bool ClipPlayer::Play(std::string_view name) {
  State* s = Find(name);
  if (!s) return false;
  Start(*s);
  return true;
}

void ClipPlayer::Stop() {
  // Halts idle clips too, so the change counter rises for each clip held, playing or not.
  for (size_t i = 0; i < states_.size(); ++i) Halt(*states_[i]);
}

void ClipPlayer::Stop(std::string_view name) {
  if (State* s = Find(name)) Halt(*s);
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  State* s = Find(name);
  return s && s->playing;
}

void ClipPlayer::Sample() {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->playing) Apply(*states_[i], states_[i]->time);
}

void ClipPlayer::Rewind() {
  for (auto& s : states_) {
    // A rewind does not count as a change, so a handler that rewinds lets the remaining events of
    // the current step fire.
    s->time = 0;
    s->direction = 1;
  }
}

void ClipPlayer::Rewind(std::string_view name) {
  if (State* s = Find(name)) {
    s->time = 0;
    s->direction = 1;
  }
}

float ClipPlayer::GetTime(std::string_view name) const {
  State* s = Find(name);
  return s ? static_cast<float>(s->time) : 0.0f;
}

void ClipPlayer::Start(State& s) {
  // Halting the others before this clip starts is what keeps at most one clip playing.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].get() != &s && states_[i]->playing) Halt(*states_[i]);
  s.playing = true;
  s.time = 0;
  s.direction = 1;
  // A clip played while the scene is being built starts with the first frame.
  s.playFrame = std::max(Time::frameCount, 1L);
  ++changes_;
  // Taken after this start's own increment, so a later difference means that something called from
  // here played or stopped a clip.
  const unsigned mark = changes_;
  Resolve(s);
  Apply(s, 0);
  // Applying values can switch objects on and off, so the counter is checked before the events
  // too. The span from 0 to 0 with its start included picks out just the events at time 0.
  if (changes_ != mark || !FireSpan(s, 0, 0, true, true)) return;
  // A Once clip without length is finished after its first sample, so it ends here instead of
  // waiting for the next Advance.
  if (s.clip.wrapMode == WrapMode::Once && s.clip.length() <= kEpsilon) Halt(s);
}

// Resets the playhead along with the flag, so GetTime reports 0 for a clip that has finished.
// Bound properties are not touched.
void ClipPlayer::Halt(State& s) {
  s.playing = false;
  s.time = 0;
  s.direction = 1;
  ++changes_;
}

void ClipPlayer::Advance(double dt) {
  dt = std::max(0.0, dt);
  // By index: a handler may add or play clips.
  for (size_t i = 0; i < states_.size(); ++i) {
    State& s = *states_[i];
    // The frame test also covers a clip that a handler starts during this loop: if its index is
    // still to come, it is not advanced until the next frame.
    if (s.playing && s.playFrame != Time::frameCount) Step(s, dt);
  }
}

void ClipPlayer::Step(State& s, double dt) {
  const WrapMode wrap = s.clip.wrapMode;
  const double len = s.clip.length();
  const Playhead from{s.time, s.direction};
  const Playhead to = Walk(wrap, len, from, dt, [](double, double, bool, bool) { return true; });
  // Stored before values are applied and events fire, so a handler that asks for the time sees
  // where this step ends.
  s.time = to.time;
  s.direction = to.direction;
  const unsigned mark = changes_;
  Apply(s, to.time);
  if (changes_ != mark) return;
  bool carryOn = true;
  Walk(wrap, len, from, dt, [&](double a, double b, bool forward, bool includeFrom) {
    // Walk ignores the result of a final piece, so carryOn keeps it for the test after the walk.
    if (carryOn) carryOn = FireSpan(s, a, b, forward, includeFrom);
    return carryOn;
  });
  // If a handler restarted this very clip, carryOn is false; halting then would kill the new play.
  if (carryOn && wrap == WrapMode::Once && to.time >= len) Halt(s);
}

void ClipPlayer::Resolve(State& s) {
  const auto& bindings = s.clip.bindings();
  // Pointers from the previous play are discarded, but resize keeps existing warning flags, so a
  // replay does not log the same problem again.
  s.targets.assign(bindings.size(), Target{});
  s.bindingWarned.resize(bindings.size(), 0);
  s.eventWarned.resize(s.clip.events().size(), 0);
  GameObject& root = owner_->gameObject();
  for (size_t i = 0; i < bindings.size(); ++i) {
    const AnimationClip::Binding& b = bindings[i];
    Transform* t = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
    // A target that is not found stays all null, and Apply then skips that binding.
    Target& target = s.targets[i];
    const char* missing = nullptr;  // the component the target lacks
    if (t) {
      GameObject& go = t->gameObject();
      switch (b.property) {
        case Prop::PositionX: target.value = &t->localPosition.x; break;
        case Prop::PositionY: target.value = &t->localPosition.y; break;
        case Prop::PositionZ: target.value = &t->localPosition.z; break;
        case Prop::ScaleX: target.value = &t->localScale.x; break;
        case Prop::ScaleY: target.value = &t->localScale.y; break;
        case Prop::ScaleZ: target.value = &t->localScale.z; break;
        case Prop::Scale: target.scale = &t->localScale; break;
        case Prop::AngleZ: target.value = &t->localEulerAngles.z; break;
        case Prop::ColorR:
        case Prop::ColorG:
        case Prop::ColorB:
        case Prop::ColorA:
          if (Color* c = ColorOf(go)) {
            float* channels[] = {&c->r, &c->g, &c->b, &c->a};
            // Relies on the four colour properties being consecutive and in r, g, b, a order:
            // ColorB minus ColorR is 2, which picks c->b. Reordering the enum would drive the
            // wrong channel.
            target.value = channels[static_cast<int>(b.property) - static_cast<int>(Prop::ColorR)];
          } else {
            missing = "Graphic or SpriteRenderer";
          }
          break;
        case Prop::GroupAlpha:
          if (auto* g = go.GetComponent<CanvasGroup>()) target.value = &g->alpha;
          else missing = "CanvasGroup";
          break;
        case Prop::Enabled:
          target.component = RendererOf(go);
          if (!target.component) missing = "Graphic or SpriteRenderer";
          break;
        case Prop::Active: target.object = &go; break;
      }
    }
    if ((!t || missing) && !s.bindingWarned[i]) {
      s.bindingWarned[i] = 1;
      if (!t)
        Log::Warning(Str("Animation clip '", s.clip.name, "' on '", root.name, "': no child '", b.path, "' for ",
                         AnimationClip::PropName(b.property)));
      else
        Log::Warning(Str("Animation clip '", s.clip.name, "' on '", root.name, "': '",
                         b.path.empty() ? root.name : b.path, "' has no ", missing, " for ",
                         AnimationClip::PropName(b.property)));
    }
  }
}

void ClipPlayer::Apply(State& s, double time) {
  const auto& bindings = s.clip.bindings();
  // Curves added since the last Resolve have no target yet, so the shorter of the two lists sets
  // the limit.
  const size_t n = std::min(bindings.size(), s.targets.size());
  for (size_t i = 0; i < n; ++i) {
    const Target& target = s.targets[i];
    const float v = bindings[i].curve.Evaluate(static_cast<float>(time));
    if (target.value) *target.value = v;
    else if (target.scale) *target.scale = {v, v, v};
    else if (target.component) target.component->SetEnabled(v >= 0.5f);
    else if (target.object) target.object->SetActive(v >= 0.5f);
  }
}

bool ClipPlayer::FireSpan(State& s, double from, double to, bool forward, bool includeFrom) {
  const auto& events = s.clip.events();
  if (forward) {
    for (size_t i = 0; i < events.size(); ++i) {
      const double t = events[i].time;
      // Events are sorted by time, so the first one beyond the span ends the search.
      if (t > to + kEpsilon) break;
      // A span normally leaves out its start and includes its end: an event at 0.2 fires in the
      // span 0.1 to 0.2 and not again in 0.2 to 0.3.
      const bool passed = includeFrom ? t >= from - kEpsilon : t > from + kEpsilon;
      if (passed && !Fire(s, i)) return false;
    }
  } else {
    // Testing i before lowering it lets the unsigned index count down through 0 without wrapping
    // inside the loop.
    for (size_t i = events.size(); i-- > 0;) {
      const double t = events[i].time;
      if (t < to - kEpsilon) break;
      const bool passed = includeFrom ? t <= from + kEpsilon : t < from - kEpsilon;
      if (passed && !Fire(s, i)) return false;
    }
  }
  return true;
}

bool ClipPlayer::Fire(State& s, size_t eventIndex) {
  const unsigned mark = changes_;
  GameObject& go = owner_->gameObject();
  const AnimationClip::Event& e = s.clip.events()[eventIndex];
  // The message is sent first in every case. An event added after the last play has no flag yet,
  // so its missing receiver is not logged.
  if (!go.SendMessage(e.method) && eventIndex < s.eventWarned.size() && !s.eventWarned[eventIndex]) {
    s.eventWarned[eventIndex] = 1;
    Log::Warning(Str("Animation event '", e.method, "' of clip '", s.clip.name, "' on '", go.name,
                     "' has no receiver"));
  }
  return changes_ == mark;
}
