/*
 * Keeps the playing position of each voice in a fixed table of slots, moved on by the seconds the
 * caller passes in. Start fills a slot and gives it a new generation, IdOf packs slot and
 * generation into a VoiceId, and SlotOf accepts that id only while the same start is still
 * playing. The playing flags and playingCount_ change together, in Start and Stop alone.
 */
#include "platform/audio/voice_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace {
// Same tolerance as the scheduler's waits: 0.5 s at 60 fps ends on exactly frame 30.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

VoiceClock::VoiceClock(int capacity) : voices_(static_cast<size_t>(std::clamp(capacity, 1, kMaxVoices))) {}

int VoiceClock::Start(const AudioClip& clip, const VoiceParams& params, bool& cut) {
  int slot = -1;
  for (int i = 0; i < capacity() && slot < 0; ++i)
    if (!voices_[i].playing) slot = i;
  cut = slot < 0;
  if (cut) {
    // The oldest one-shot goes first; loops (music, engines) only when nothing else is left.
    int oldest = -1, oldestLoop = -1;
    for (int i = 0; i < capacity(); ++i) {
      int& best = voices_[i].params.loop ? oldestLoop : oldest;
      if (best < 0 || voices_[i].order < voices_[best].order) best = i;
    }
    slot = oldest >= 0 ? oldest : oldestLoop;
    Stop(slot);
  }
  Voice& v = voices_[slot];
  v.clip = &clip;
  v.params = params;
  v.position = 0;
  v.length = static_cast<double>(clip.samples().size()) / std::max(1, clip.frequency());
  v.order = nextOrder_++;
  // Kept to 24 bits because IdOf shifts it left by 8: slot 2 at generation 5 gives (5 << 8) | 3 =
  // 1283.
  v.generation = (v.generation + 1) & 0xffffffu;
  v.playing = true;
  ++playingCount_;
  return slot;
}

int VoiceClock::SlotOf(VoiceId id) const {
  // The low byte holds slot + 1, so an id of 0 gives -1 here and matches no slot.
  const int slot = static_cast<int>(id & 0xffu) - 1;
  if (slot < 0 || slot >= capacity()) return -1;
  const Voice& v = voices_[slot];
  return v.playing && v.generation == (id >> 8) ? slot : -1;
}

VoiceId VoiceClock::IdOf(int slot) const { return (voices_[slot].generation << 8) | static_cast<uint32_t>(slot + 1); }

void VoiceClock::Stop(int slot) {
  Voice& v = voices_[slot];
  if (!v.playing) return;
  v.playing = false;
  v.clip = nullptr;
  --playingCount_;
}

void VoiceClock::SetParams(int slot, const VoiceParams& params) { voices_[slot].params = params; }

float VoiceClock::Time(int slot) const {
  return voices_[slot].playing ? static_cast<float>(voices_[slot].position) : 0;
}

bool VoiceClock::AdvanceVoice(Voice& v, double seconds) {
  v.position += seconds * std::max(0.0f, v.params.pitch);
  if (v.position < v.length - kEndEpsilon) return false;
  // An empty clip cannot loop: it would never move.
  if (!v.params.loop || v.length <= 0) return true;
  // The overshoot is kept: in a 2 s loop, 2.25 s goes on at 0.25 s.
  v.position = std::fmod(v.position, v.length);
  if (v.position >= v.length - kEndEpsilon) v.position = 0;
  return false;
}
