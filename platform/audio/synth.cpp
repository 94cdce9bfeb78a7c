/*
 * Renders a recipe into a single channel of samples limited to -1..1. Synthesize takes the layers
 * in order: RenderLayer adds up the notes, each with its own oscillator and envelope, a high-pass
 * and then a low-pass run over the whole layer, and the result is mixed in at the layer's start.
 * Gain, limiting and a possible end fade are applied to the finished mix. Random values come from
 * the seeds alone, so a recipe gives the same noise each time.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: tiny, fast and the same everywhere.
class NoiseGenerator {
 public:
  // Xorshift never leaves state 0, so seed 0 gets a fixed replacement.
  explicit NoiseGenerator(uint32_t seed) : state_(seed ? seed : 0x6d2b79f5u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; 0 maps to -1 and 16777215 to about 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Smooths the jump of a saw or square across one sample, which keeps high notes from aliasing.
double PolyBlep(double t, double dt) {
  // t is the phase since the jump, dt the phase step per sample. The correction runs from -1 to 0
  // just after the jump and from 0 to 1 just before it; an upward jump adds it, a downward one
  // subtracts it. With dt 0 neither branch is taken, so nothing is divided by 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The wave of one note. The noise generator belongs to the caller and runs on from note to note,
// so repeated drum hits differ.
class Oscillator {
 public:
  Oscillator(Waveform wave, float duty, NoiseGenerator& noise)
      : wave_(wave), duty_(std::clamp(duty, 0.01f, 0.99f)), noise_(noise) {}

  float Next(double freq, double sampleRate) {
    const double dt = std::clamp(freq / sampleRate, 0.0, 0.5);
    double v = 0;
    switch (wave_) {
      case Waveform::Sine:
        v = std::sin(kTwoPi * phase_);
        break;
      case Waveform::Square:
        v = phase_ < duty_ ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        v -= PolyBlep(std::fmod(phase_ + 1 - duty_, 1.0), dt);
        // The raw wave averages 2 * duty - 1. At duty 0.3 that is -0.4, and the levels become 1.4
        // and -0.6.
        v -= 2.0 * duty_ - 1.0;  // no DC offset for narrow pulses
        break;
      case Waveform::Saw:
        v = 2 * phase_ - 1 - PolyBlep(phase_, dt);
        break;
      case Waveform::Triangle:
        // The quarter-period shift makes the triangle start at 0 and rise, like the sine.
        v = 1 - 4 * std::abs(std::fmod(phase_ + 0.25, 1.0) - 0.5);
        break;
      case Waveform::Noise:
        // A frequency holds each value for one period: grittier, lower noise.
        if (freq <= 0 || phase_ + dt >= 1 || first_) held_ = noise_.Next();
        first_ = false;
        v = held_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    return static_cast<float>(v);
  }

 private:
  Waveform wave_;
  double duty_;
  NoiseGenerator& noise_;
  double phase_ = 0;
  float held_ = 0;
  bool first_ = true;
};

// One filter over a whole layer; the cutoff may sweep, so coefficients are refreshed every few samples.
class FilterRunner {
 public:
  FilterRunner(const SynthFilter& spec, bool highPass, double sampleRate)
      : spec_(spec), highPass_(highPass), sampleRate_(sampleRate) {}

  void Run(std::vector<float>& buf) {
    if (spec_.kind == SynthFilter::Kind::None || buf.empty()) return;
    const float total = static_cast<float>(buf.size() / sampleRate_);
    const bool sweeping = spec_.cutoff.from != spec_.cutoff.to;
    Configure(spec_.cutoff.from);
    for (size_t i = 0; i < buf.size(); ++i) {
      // The filter's memory is kept when the coefficients change, so the signal runs on unbroken.
      // total covers the whole layer, so the sweep does not restart with each note.
      if (sweeping && i % 32 == 0) Configure(spec_.cutoff.At(static_cast<float>(i / sampleRate_), total));
      buf[i] = Process(buf[i]);
    }
  }

 private:
  void Configure(double cutoff) {
    // Keeps the cutoff under half the sample rate; at 48000 Hz the limit is 21600.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * sampleRate_);
    const double w0 = kTwoPi * cutoff / sampleRate_;
    if (spec_.kind == SynthFilter::Kind::OnePole) {
      onePoleA_ = 1 - std::exp(-w0);
      return;
    }
    const double cs = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * std::max(0.1f, spec_.q));
    const double a0 = 1 + alpha;
    if (highPass_) {
      b0_ = (1 + cs) / 2 / a0;
      b1_ = -(1 + cs) / a0;
    } else {
      b0_ = (1 - cs) / 2 / a0;
      b1_ = (1 - cs) / a0;
    }
    b2_ = b0_;
    a1_ = -2 * cs / a0;
    a2_ = (1 - alpha) / a0;
  }

  float Process(float x) {
    if (spec_.kind == SynthFilter::Kind::OnePole) {
      // Both kinds track the low part; the high-pass returns what is left of the input without it.
      low_ += onePoleA_ * (x - low_);
      return static_cast<float>(highPass_ ? x - low_ : low_);
    }
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

  const SynthFilter& spec_;
  bool highPass_;
  double sampleRate_;
  double onePoleA_ = 1, low_ = 0;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

float SoftClip(float x) {
  const float a = std::abs(x);
  if (a <= kSoftClipKnee) return x;
  const float room = 1 - kSoftClipKnee;
  // With a knee of 0.8, an input of 1 gives 0.8 + 0.2 * tanh(1), about 0.95. The slope at the knee
  // is 1, so the curve joins the straight part smoothly.
  const float y = kSoftClipKnee + room * std::tanh((a - kSoftClipKnee) / room);
  return x < 0 ? -y : y;
}

// A negative hold means that none was set; 0 is a real value.
float LayerHold(const SynthLayer& layer) { return layer.hold < 0 ? layer.env.attack + layer.env.decay : layer.hold; }

uint32_t LayerSeed(const SynthRecipe& recipe, size_t index) {
  // 0 means no seed of its own. Otherwise the index is mixed in to make noise layers differ, so
  // moving such a layer changes its noise.
  if (recipe.layers[index].seed) return recipe.layers[index].seed;
  uint32_t h = recipe.seed * 0x9e3779b9u + static_cast<uint32_t>(index + 1) * 0x85ebca6bu;
  h ^= h >> 15;
  return h ? h : 1;
}

// Renders one layer, dry (before its filters and gain), from its own start.
std::vector<float> RenderLayer(const SynthLayer& layer, uint32_t seed, double sr) {
  std::vector<float> buf(static_cast<size_t>(std::ceil(layer.Duration() * sr)));
  NoiseGenerator noise(seed);
  // Lets a plain layer go through the same loop as a melody, as one note at the layer's own pitch.
  const SynthNote single{0, LayerHold(layer), 0};
  const SynthNote* notes = layer.notes.empty() ? &single : layer.notes.data();
  const size_t noteCount = layer.notes.empty() ? 1 : layer.notes.size();
  const bool sweeping = layer.freq.from != layer.freq.to;
  for (size_t n = 0; n < noteCount; ++n) {
    const SynthNote& note = notes[n];
    const float sounding = note.hold + layer.env.release;
    const size_t first = static_cast<size_t>(std::llround(note.start * sr));
    const size_t count = static_cast<size_t>(std::ceil(sounding * sr));
    Oscillator osc(layer.wave, layer.duty, noise);
    // Starts are rounded and counts rounded up, so a note could reach past the buffer; the second
    // test stops it.
    for (size_t i = 0; i < count && first + i < buf.size(); ++i) {
      const float t = static_cast<float>(i / sr);
      double f = sweeping ? layer.freq.At(t, sounding) : layer.freq.from;
      // A sweep bends notes by ratio: with freq 440 -> 220, a note at 880 ends at 440. A start of
      // 0, as in plain noise, has no ratio, so the note's frequency is used directly.
      if (note.freq > 0) f = layer.freq.from > 0 ? note.freq * f / layer.freq.from : note.freq;
      if (layer.vibratoDepth != 0 && layer.vibratoRate > 0)
        f *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
      buf[first + i] += osc.Next(f, sr) * layer.env.Level(t, note.hold);
    }
  }
  return buf;
}
}  // namespace

float Sweep::At(float t, float total) const {
  if (from == to) return from;
  const float span = time > 0 ? time : total;
  const float u = span > 0 ? std::clamp(t / span, 0.0f, 1.0f) : 1.0f;
  // Halfway from 220 to 80 this gives about 133, the linear form 150. Ends that are not above 0
  // have no usable ratio and go the linear way.
  if (curve == Curve::Exponential && from > 0 && to > 0) return from * std::pow(to / from, u);
  return from + (to - from) * u;
}

float Envelope::Level(float t, float hold) const {
  auto held = [this](float x) {
    // A stage of length 0 fails its comparison and is skipped, which also avoids dividing by 0.
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) {
      const float u = 1 - x / decay;
      return sustain + (1 - sustain) * u * u;
    }
    return sustain;
  };
  if (t < 0) return 0;
  if (t < hold) return held(t);
  const float r = t - hold;
  if (r >= release) return 0;
  const float u = 1 - r / release;
  // The release fades from the level reached at that moment: with attack 0.1 and hold 0.05 it
  // starts at 0.5.
  return held(hold) * u * u;
}

float SynthLayer::Duration() const {
  if (notes.empty()) return LayerHold(*this) + env.release;
  float end = 0;
  for (const SynthNote& n : notes) end = std::max(end, n.start + n.hold + env.release);
  return end;
}

float SynthRecipe::Length() const {
  // A length above 0 wins even when the layers last longer.
  float len = length;
  if (len <= 0)
    for (const SynthLayer& layer : layers) len = std::max(len, layer.start + layer.Duration());
  return std::min(len, kMaxLength);
}

std::vector<float> Synthesize(const SynthRecipe& recipe, int sampleRate) {
  const double sr = sampleRate;
  const size_t total = static_cast<size_t>(std::llround(recipe.Length() * sr));
  std::vector<float> out(total);
  if (total == 0) return out;
  bool cut = false;
  for (size_t l = 0; l < recipe.layers.size(); ++l) {
    const SynthLayer& layer = recipe.layers[l];
    std::vector<float> buf = RenderLayer(layer, LayerSeed(recipe, l), sr);
    FilterRunner(layer.highpass, true, sr).Run(buf);
    FilterRunner(layer.lowpass, false, sr).Run(buf);
    const size_t offset = static_cast<size_t>(std::llround(layer.start * sr));
    for (size_t i = 0; i < buf.size(); ++i) {
      size_t at = offset + i;
      if (at >= total) {
        if (!recipe.loop) {
          // Only a tail with sound in it counts as cut; silence needs no fade.
          cut = cut ||
                std::any_of(buf.begin() + static_cast<std::ptrdiff_t>(i), buf.end(), [](float v) { return v != 0; });
          break;
        }
        // Folds back a tail of any length, even one longer than the clip.
        at %= total;
      }
      out[at] += buf[i] * layer.gain;
    }
  }
  for (float& s : out) {
    s *= recipe.gain;
    s = recipe.softClip ? SoftClip(s) : std::clamp(s, -1.0f, 1.0f);
  }
  // A sound cut off by the clip's length ends with a short fade instead of a click.
  if (cut) {
    const size_t fade = std::min(total, static_cast<size_t>(0.003 * sr));
    // i counts back from the end, so the last sample becomes 0.
    for (size_t i = 0; i < fade; ++i) out[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return out;
}

// -9 gives about 261.6 Hz (C4), 12 gives 880.
float NoteFrequency(int semitonesFromA4) { return 440.0f * std::exp2(semitonesFromA4 / 12.0f); }
