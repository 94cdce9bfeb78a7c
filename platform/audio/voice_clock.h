// The logical playing time of a fixed set of voices, shared by every backend so that "is it
// still playing" does not depend on a device's own clock. Nothing is allocated after construction.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

class VoiceClock {
 public:
  static constexpr int kMaxVoices = 255;  // the slot is kept in the low 8 bits of a VoiceId

  explicit VoiceClock(int capacity);

  int capacity() const { return static_cast<int>(voices_.size()); }
  // Takes a free slot (else cuts one, see AudioBackend::Play) and starts the clip there.
  // `cut` is set when a playing voice had to make room.
  int Start(const AudioClip& clip, const VoiceParams& params, bool& cut);
  // The slot of a playing voice; -1 when the id is stale or none.
  int SlotOf(VoiceId id) const;
  VoiceId IdOf(int slot) const;
  void Stop(int slot);
  void SetParams(int slot, const VoiceParams& params);
  const VoiceParams& params(int slot) const { return voices_[slot].params; }
  const AudioClip* clip(int slot) const { return voices_[slot].clip; }
  bool playing(int slot) const { return voices_[slot].playing; }
  float Time(int slot) const;
  int playingCount() const { return playingCount_; }

  // Moves every playing voice on; onEnd(slot) is called for each voice that ends.
  template <typename OnEnd>
  void Advance(double seconds, OnEnd&& onEnd) {
    for (int slot = 0; slot < capacity(); ++slot)
      if (voices_[slot].playing && AdvanceVoice(voices_[slot], seconds)) {
        Stop(slot);
        onEnd(slot);
      }
  }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    VoiceParams params;
    double position = 0;  // seconds into the clip
    double length = 0;
    uint64_t order = 0;  // start order, for choosing the voice to cut
    uint32_t generation = 0;
    bool playing = false;
  };
  // True when the voice has reached its end.
  static bool AdvanceVoice(Voice& v, double seconds);

  std::vector<Voice> voices_;
  uint64_t nextOrder_ = 0;
  int playingCount_ = 0;
};
