/*
 * Feeds short recipe texts to ParseSoundRecipe and checks the layers, notes and warnings that come
 * back. A LogCapture is created before each parse, so a check sees the messages of its own text.
 * The early tests use good input, the middle ones broken statements that must cost no more than
 * themselves, and the last one runs the game's own recipe files through both the parser and the
 * synthesizer.
 */
#include "platform/audio/recipe_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

TEST(RecipeParser, ReadsLayerOptions) {
  LogCapture log;
  auto r = ParseSoundRecipe(
      "# a comment\n"
      "length 0.25\n"
      "gain 0.8\n"
      "seed 7\n"
      "layer square freq 220 -> 80 exp duty 0.3 gain 0.4 attack 0.001 decay 0.15 sustain 0  # trailing\n"
      "layer noise start 0.1 lowpass1 3000 -> 500 highpass 200 q 2 vibrato 5 0.5\n",
      "t.sfx");
  ASSERT_TRUE(r);
  // The text holds a whole-line comment and a trailing one; an empty log shows that both are
  // skipped without a warning.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FLOAT_EQ(r->length, 0.25f);
  EXPECT_FLOAT_EQ(r->gain, 0.8f);
  EXPECT_EQ(r->seed, 7u);
  ASSERT_EQ(r->layers.size(), 2u);
  const SynthLayer& sq = r->layers[0];
  EXPECT_EQ(sq.wave, Waveform::Square);
  EXPECT_FLOAT_EQ(sq.freq.from, 220);
  EXPECT_FLOAT_EQ(sq.freq.to, 80);
  EXPECT_EQ(sq.freq.curve, Sweep::Curve::Exponential);
  EXPECT_FLOAT_EQ(sq.duty, 0.3f);
  EXPECT_FLOAT_EQ(sq.env.decay, 0.15f);
  EXPECT_FLOAT_EQ(sq.env.sustain, 0);
  const SynthLayer& n = r->layers[1];
  EXPECT_EQ(n.wave, Waveform::Noise);
  EXPECT_FLOAT_EQ(n.freq.from, 0);  // noise: a new value every sample unless told otherwise
  // lowpass1 selects the one-pole filter, while plain highpass gives a biquad, whose q comes from
  // the option written after it.
  EXPECT_EQ(n.lowpass.kind, SynthFilter::Kind::OnePole);
  EXPECT_FLOAT_EQ(n.lowpass.cutoff.to, 500);
  // Without exp after the target value a sweep stays linear.
  EXPECT_EQ(n.lowpass.cutoff.curve, Sweep::Curve::Linear);
  EXPECT_EQ(n.highpass.kind, SynthFilter::Kind::Biquad);
  EXPECT_FLOAT_EQ(n.highpass.q, 2);
  EXPECT_FLOAT_EQ(n.start, 0.1f);
  EXPECT_FLOAT_EQ(n.vibratoDepth, 0.5f);
}

TEST(RecipeParser, NotesFollowTempoLengthsChordsAndRepeats) {
  LogCapture log;
  auto r = ParseSoundRecipe(
      "notes square tempo 120 gate 0.5 transpose 12\n"
      "  A4/4 C5/8 | r (E4+G4/8.)*2\n"
      "  x/2\n",
      "t.sfx");
  ASSERT_TRUE(r) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_TRUE(log.lines().empty());
  const std::vector<SynthNote>& n = r->layers.at(0).notes;
  // At 120 bpm a beat is 0.5 s: A4 (quarter), C5 (eighth), rest (eighth), then the dotted chord twice.
  struct Expect {
    // Times are in seconds, freq in hertz. Transpose 12 lifts a note one octave, so A4 at 440
    // becomes 880. Gate 0.5 halves the hold but not the step to the next note: the dotted eighth
    // lasts 0.25 x 1.5 = 0.375 s, is held 0.1875 s, and its repeat starts at 1.375. The bar sign
    // takes no time.
    float start, hold, freq;
  } want[] = {
      {0, 0.25f, 880},           {0.5f, 0.125f, 1046.502f},   {1.0f, 0.1875f, 659.255f},
      {1.0f, 0.1875f, 783.991f}, {1.375f, 0.1875f, 659.255f}, {1.375f, 0.1875f, 783.991f},
      {1.75f, 0.5f, 0},  // the hit: the layer's own pitch
  };
  // Must stop the test on a mismatch, as the loop indexes want by the size of n.
  ASSERT_EQ(n.size(), std::size(want));
  for (size_t i = 0; i < n.size(); ++i) {
    EXPECT_NEAR(n[i].start, want[i].start, 1e-5f) << i;
    EXPECT_NEAR(n[i].hold, want[i].hold, 1e-5f) << i;
    EXPECT_NEAR(n[i].freq, want[i].freq, 0.01f) << i;
  }
}

TEST(RecipeParser, BadStatementsAreReportedWithTheirLineAndLeftOut) {
  // The nested repeat reaches 256 x 256 = 65536 notes at its second level, already past the limit
  // of 4096.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"layer sinus", "unknown wave 'sinus'"},
      {"layer sine gain", "'gain' needs a number"},
      {"layer sine gain loud", "'gain' needs a number, found 'loud'"},
      {"layer sine gain 11", "gain 11 is out of range"},
      {"layer sine lowpas 300", "unknown option 'lowpas'"},
      {"layer sine freq 300 -> ", "'freq' needs a number"},
      {"layer sine freq nan", "'freq' needs a number"},
      {"layer sine tempo 100", "unknown option 'tempo'"},
      {"notes sine C4 H4", "'H4' is neither an option nor a note"},
      {"notes sine C4 C4+H4", "bad note 'C4+H4'"},
      {"notes sine C10", "bad note 'C10'"},
      {"notes sine C4 hold 1", "'hold' is neither an option nor a note"},
      {"notes sine C4/0", "bad note length in 'C4/0'"},
      {"notes sine (C4 E4", "'(' without ')'"},
      {"notes sine C4 E4)*2", "')' without '('"},
      {"notes sine (C4)*0", "bad repeat ')*0'"},
      {"notes sine ((((C4)*256)*256)*256)", "more than 4096 notes"},
      {"notes sine r r", "the notes block has no notes"},
      {"lenght 2", "unknown statement 'lenght'"},
      {"length -1", "length -1 is out of range"},
      {"softclip maybe", "'softclip' needs on or off"},
      {"gain 0.5 0.6", "unexpected '0.6' after 'gain'"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::string text = std::string("layer sine freq 330\n\n") + c.line + "\nlayer triangle\n";
    auto r = ParseSoundRecipe(text, "sounds/bad.sfx");
    ASSERT_TRUE(r) << c.line;
    EXPECT_EQ(r->layers.size(), 2u) << c.line;  // the good lines still make the clip
    // Exactly one warning: a bad statement must not set off further complaints about itself or its
    // neighbours.
    ASSERT_EQ(log.lines().size(), 1u) << c.line;
    EXPECT_NE(log.lines()[0].find(std::string("sounds/bad.sfx:3: ") + c.message), std::string::npos) << log.lines()[0];
  }
}

TEST(RecipeParser, ErrorInAContinuationLineNamesThatLine) {
  LogCapture log;
  auto r = ParseSoundRecipe("layer sine\nnotes square\n  C4 D4\n  E4 C4+Q4\n", "m.sfx");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->layers.size(), 1u);
  EXPECT_TRUE(log.Contains("m.sfx:4: bad note 'C4+Q4'"));
}

TEST(RecipeParser, NothingUsableGivesNoRecipe) {
  // The last text is well formed, but with attack, hold and release all 0 its layer has nothing to
  // play.
  for (const char* text :
       {"", "# only a comment\n", "length 1\nlayer sinus\n", "layer sine attack 0 hold 0 release 0\n"}) {
    LogCapture log;
    EXPECT_FALSE(ParseSoundRecipe(text, "e.sfx")) << text;
    EXPECT_TRUE(log.Contains("e.sfx")) << text;
  }
}

TEST(RecipeParser, SurvivesGarbage) {
  // Bytes of every kind, broken brackets and arrows: warnings, never a crash.
  std::string junk = "layer\nnotes\n)\n(\n->\n-> -> ->\nnotes sine ) ( )*x (*2\nlayer sine freq ->->\n\t  C4\n";
  // 7919 is odd, so the products modulo 256 run through all 256 byte values, zero and newline
  // included, before they repeat.
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 7919) % 256);
  LogCapture log;
  EXPECT_FALSE(ParseSoundRecipe(junk, "junk.sfx"));
  EXPECT_FALSE(log.lines().empty());
}

TEST(RecipeParser, EveryGameRecipeIsClean) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(AudioClip::AssetsDir()) / "sounds";
  int seen = 0;
  for (const char* name : {"shot", "click_down", "click_up", "pop", "whoosh", "music", "sandbox"}) {
    LogCapture log;
    std::ifstream in(dir / (std::string(name) + ".sfx"));
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    auto r = ParseSoundRecipe(text.str(), name);
    ASSERT_TRUE(r) << name;
    // The streamed part is evaluated just when the check fails, so lines()[0] is not read from an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << name << ": " << log.lines()[0];
    std::vector<float> s = Synthesize(*r);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Catches a recipe that parses without complaint and still comes out nearly silent.
    EXPECT_GT(peak, 0.1f) << name;  // audible
    EXPECT_LE(peak, 1.0f) << name;
    ++seen;
  }
  EXPECT_EQ(seen, 7);
}
