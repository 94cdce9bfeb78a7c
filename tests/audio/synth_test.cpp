#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/recipe_parser.h"

namespace {
SynthRecipe Parse(std::string_view text) {
  auto r = ParseSoundRecipe(text, "test.sfx");
  EXPECT_TRUE(r.has_value()) << text;
  return r.value_or(SynthRecipe{});
}

int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

// Energy of the first difference: large for high frequencies, small for low ones.
double HighEnergy(const std::vector<float>& s) {
  double e = 0;
  for (size_t i = 1; i < s.size(); ++i) e += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  return e;
}

double Energy(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += double(v) * v;
  return e;
}
}  // namespace

TEST(Synth, SameRecipeGivesSameSamples) {
  const char* text =
      "layer noise gain 0.5 decay 0.1 sustain 0 lowpass 3000\n"
      "layer square freq 220 -> 80 exp duty 0.3 gain 0.4 decay 0.15 sustain 0 vibrato 6 0.5\n";
  std::vector<float> a = Synthesize(Parse(text)), b = Synthesize(Parse(text));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  SynthRecipe other = Parse(text);
  other.seed = 2;  // the noise generator is the recipe's own: another seed, other noise
  EXPECT_NE(Synthesize(other), a);
}

TEST(Synth, LengthFollowsRecipeOrLayers) {
  EXPECT_EQ(Synthesize(Parse("length 0.25\nlayer sine decay 1 sustain 0\n")).size(), 11025u);
  // attack 0.1 + decay 0.2 held, then release 0.3 from a layer starting at 0.5 s.
  EXPECT_EQ(Synthesize(Parse("layer sine start 0.5 attack 0.1 decay 0.2 release 0.3\n")).size(), 48510u);
  SynthRecipe r = Parse("notes sine tempo 20 C4/1 C4 C4 C4 C4 C4\n");  // 6 x 12 s
  EXPECT_FLOAT_EQ(r.Length(), SynthRecipe::kMaxLength);
}

TEST(Synth, SineHasItsFrequency) {
  std::vector<float> s = Synthesize(Parse("length 1\nlayer sine freq 440 gain 0.5 attack 0 hold 1 release 0\n"));
  ASSERT_EQ(s.size(), 44100u);
  // Two crossings a period; allow one at either edge.
  EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 880, 1);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.5f, 0.01f);  // below the soft clip's knee: untouched
}

TEST(Synth, PitchSweepMovesFromStartToEnd) {
  std::vector<float> s = Synthesize(Parse("layer sine freq 200 -> 800 exp attack 0 hold 1 release 0\n"));
  const size_t tenth = s.size() / 10;
  // Crossings in the first and last tenth: about 2 x 0.1 s x the frequency there.
  EXPECT_NEAR(ZeroCrossings(s, 0, tenth), 2 * 0.1 * 215, 8);
  EXPECT_NEAR(ZeroCrossings(s, s.size() - tenth, s.size()), 2 * 0.1 * 750, 12);
}

TEST(Synth, FiltersRemoveTheirBand) {
  const char* layer = "layer noise attack 0 hold 0.5 release 0";
  std::vector<float> dry = Synthesize(Parse(std::string(layer) + "\n"));
  std::vector<float> low = Synthesize(Parse(std::string(layer) + " lowpass 1000\n"));
  std::vector<float> low1 = Synthesize(Parse(std::string(layer) + " lowpass1 1000\n"));
  std::vector<float> high = Synthesize(Parse(std::string(layer) + " highpass 12000\n"));
  EXPECT_LT(HighEnergy(low), 0.05 * HighEnergy(dry));
  EXPECT_LT(HighEnergy(low1), 0.5 * HighEnergy(dry));
  EXPECT_GT(HighEnergy(low1), HighEnergy(low));  // one pole is gentler
  // A high-pass keeps the fast changes but loses most of the power.
  EXPECT_LT(Energy(high), 0.6 * Energy(dry));
  EXPECT_GT(HighEnergy(high) / Energy(high), HighEnergy(dry) / Energy(dry));
}

TEST(Synth, EnvelopeShape) {
  Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, hold, level;
  } cases[] = {
      {0, 1, 0},
      {0.05f, 1, 0.5f},
      {0.1f, 1, 1},
      {0.2f, 1, 0.625f},  // decay: 0.5 + 0.5 x 0.5^2
      {0.3f, 1, 0.5f},
      {0.9f, 1, 0.5f},
      {1.2f, 1, 0.125f},
      {1.4f, 1, 0},  // release: 0.5 x 0.5^2
      {0.05f, 0.05f, 0.5f},
      {0.25f, 0.05f, 0.125f},  // let go during the attack: releases from there
  };
  for (const Case& c : cases) EXPECT_NEAR(e.Level(c.t, c.hold), c.level, 1e-5f) << "t " << c.t << " hold " << c.hold;
}

TEST(Synth, SoftClipBoundsLoudMixes) {
  std::vector<float> s = Synthesize(
      Parse("layer square freq 100 gain 3 attack 0 hold 0.2\nlayer saw freq 150 gain 3 attack 0 hold 0.2\n"));
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, kSoftClipKnee);
}

TEST(Synth, LoopWrapsTailsToTheStart) {
  // A note starting near the end: in a loop its tail comes back at the start; otherwise it is cut.
  const char* body = "length 0.5\nlayer sine start 0.45 attack 0 hold 0.2 release 0\n";
  std::vector<float> cut = Synthesize(Parse(body));
  std::vector<float> looped = Synthesize(Parse(std::string("loop\n") + body));
  ASSERT_EQ(cut.size(), looped.size());
  double headCut = 0, headLoop = 0;
  for (size_t i = 0; i < 4410; ++i) headCut += std::abs(cut[i]), headLoop += std::abs(looped[i]);
  EXPECT_EQ(headCut, 0);
  EXPECT_GT(headLoop, 100);
  EXPECT_NEAR(cut.back(), 0, 1e-3);  // the cut ends in a fade, not a click
}
