// The sound synthesiser: turns a recipe (oscillator layers with envelopes, sweeps, vibrato and
// filters) into mono float PCM in [-1, 1]. Deterministic: the same recipe gives the same samples
// on every machine; noise comes from each layer's own seeded generator, never from the game's
// Random. Recipes are usually read from text (recipe_parser.h).
#pragma once

#include <cstdint>
#include <vector>

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A value that moves from `from` to `to` over `time` seconds (0 = over the whole sound) and then
// stays at `to`. Exponential sweeps need both ends above zero.
struct Sweep {
  enum class Curve { Linear, Exponential };
  float from = 0;
  float to = 0;
  Curve curve = Curve::Linear;
  float time = 0;

  static Sweep Constant(float v) { return {v, v}; }
  // The value `t` seconds in, for a sound that lasts `total` seconds.
  float At(float t, float total) const;
};

// Attack rises linearly to 1; decay falls to the sustain level and release to 0 along a
// quadratic curve (fast, then slow), which sounds natural for plucks and hits.
struct Envelope {
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;  // level, 0..1
  float release = 0.01f;

  // Level `t` seconds after the key went down, the key held for `hold` seconds.
  float Level(float t, float hold) const;
};

struct SynthFilter {
  enum class Kind { None, OnePole, Biquad };
  Kind kind = Kind::None;
  Sweep cutoff;  // Hz; sweeps over the whole layer
  float q = 0.7071f;
};

struct SynthNote {
  float start = 0;  // seconds from the layer's start
  float hold = 0;   // seconds the key is held (the release follows)
  float freq = 0;   // Hz; 0 = the layer's own frequency (drum hits)
};

struct SynthLayer {
  Waveform wave = Waveform::Sine;
  // Hz. In a layer of notes a sweep bends each note by the same ratio (freq.to / freq.from).
  Sweep freq = Sweep::Constant(440);
  float duty = 0.5f;  // square wave's high fraction
  float gain = 1;
  float start = 0;  // offset in the clip, seconds
  float hold = -1;  // single sound: seconds the key is held; below 0 = attack + decay
  Envelope env;
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
  SynthFilter lowpass;
  SynthFilter highpass;
  uint32_t seed = 0;             // noise seed; 0 = derived from the recipe's seed and the layer's index
  std::vector<SynthNote> notes;  // empty = one sound at the layer's start

  // Seconds from the layer's start until its last sound has died away.
  float Duration() const;
};

struct SynthRecipe {
  static constexpr float kMaxLength = 60;  // seconds; longer clips are cut (a typo, not a sound)

  float length = 0;  // seconds; 0 = until the last layer has died away
  float gain = 1;
  bool loop = false;     // sound past the end wraps to the start, so the clip loops without a seam
  bool softClip = true;  // gentle saturation of peaks above kSoftClipKnee
  uint32_t seed = 1;
  std::vector<SynthLayer> layers;

  // The clip length in seconds this recipe makes (at most kMaxLength).
  float Length() const;
};

inline constexpr int kSynthSampleRate = 44100;
inline constexpr float kSoftClipKnee = 0.8f;

// Renders the recipe. An empty recipe gives an empty vector.
std::vector<float> Synthesize(const SynthRecipe& recipe, int sampleRate = kSynthSampleRate);

// Frequency of a note given in semitones from A4 (440 Hz).
float NoteFrequency(int semitonesFromA4);
