/*
 * Drives a ClipPlayer from the component's life cycle: enabling starts the default clip and Update
 * moves the playhead.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"

const AnimationClip* Animation::defaultClip() const {
  return clip.empty() ? player_.firstClip() : player_.GetClip(clip);
}

bool Animation::Play() {
  const AnimationClip* c = defaultClip();
  if (!c) {
    Log::Warning(clip.empty() ? Str("Animation on '", gameObject().name, "' has no clip to play")
                              : Str("Animation on '", gameObject().name, "': no clip named '", clip, "'"));
    return false;
  }
  // A successful Play cancels the pending automatic start, so Start does not restart the clip.
  autoPlayPending_ = false;
  return player_.Play(c->name);
}

bool Animation::Play(std::string_view name) {
  if (!player_.Play(name)) {
    Log::Warning(Str("Animation on '", gameObject().name, "': no clip named '", name, "'"));
    return false;
  }
  autoPlayPending_ = false;
  return true;
}

void Animation::OnEnable() {
  if (!playAutomatically) return;
  // Clips may be added after enabling; Start then tries once more.
  if (defaultClip()) Play();
  else autoPlayPending_ = true;
}

void Animation::OnDisable() { autoPlayPending_ = false; }

void Animation::Start() {
  if (autoPlayPending_ && playAutomatically && defaultClip() && !isPlaying()) Play();
  autoPlayPending_ = false;
}

// With speed 2, a 0.02 s frame advances 0.04 s; a negative speed holds the playhead still.
void Animation::Update() { player_.Advance(static_cast<double>(Time::deltaTime) * std::max(0.0f, speed)); }
