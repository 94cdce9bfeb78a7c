// Sound recipes: the plain-text files in assets/sounds/NAME.sfx that the synthesiser renders.
//
//   # shot: a short noisy punch
//   length 0.25
//   layer noise gain 0.6 attack 0.002 decay 0.12 sustain 0 release 0.05 lowpass 3000
//   layer square freq 220 -> 80 exp duty 0.3 gain 0.4 attack 0.001 decay 0.15 sustain 0
//
// One statement a line; '#' starts a comment. Lines that start with a space or tab continue the
// layer or notes block above them, so long melodies can be spread over several lines.
//
// Clip statements:
//   length SECONDS      clip length (default: until the last layer has died away; at most 60)
//   gain G              final gain, 0..10 (default 1)
//   loop                the clip loops: sound past the end wraps round to the start, no seam
//   softclip on|off     gentle saturation of peaks above 0.8 (default on; off = hard limit)
//   seed N              seed of the noise generators (default 1)
//   tempo BPM           tempo of the notes blocks that do not set their own (default 120)
//
// Blocks:
//   layer WAVE OPTIONS...            one sound
//   notes WAVE OPTIONS... NOTES...   a melody, chords or a rhythm; every note is one sound
// WAVE is sine, square, saw, triangle or noise.
//
// Options, in any order:
//   freq HZ [-> HZ [lin|exp]]       pitch, or a sweep from one to the other (default 440;
//                                   noise: 0 = a new value every sample, above 0 = each value
//                                   held for one period, a lower and grittier noise).
//                                   In notes blocks a sweep bends every note by the same ratio.
//   sweep SECONDS                   time the pitch sweep takes (default: the whole sound)
//   duty D                          square wave's high fraction, 0.01..0.99 (default 0.5)
//   gain G                          layer gain, 0..10 (default 1)
//   start SECONDS                   where the layer begins in the clip (default 0)
//   attack S  decay S  sustain L  release S
//                                   envelope: seconds, sustain level 0..1
//                                   (defaults 0.005, 0, 1, 0.01)
//   hold SECONDS                    layer: how long the key is held (default attack + decay)
//   vibrato HZ SEMITONES            pitch wobble
//   lowpass HZ [-> HZ [lin|exp]]    two-pole low-pass, its cutoff may sweep over the layer
//   highpass HZ [-> HZ [lin|exp]]   two-pole high-pass
//   lowpass1 ... / highpass1 ...    one-pole versions (gentler, 6 dB per octave)
//   q Q                             resonance of the two-pole filters, 0.1..20 (default 0.707)
//   seed N                          this layer's own noise seed
//   tempo BPM                       notes: beats per minute, 20..400
//   gate F                          notes: fraction of each note's length the key is held,
//                                   0..2 (default 0.9; above 1 notes overlap)
//   transpose SEMITONES             notes: shifts every named note
//
// Notes (notes blocks only): NAME[/LEN]
//   NAME  C4, F#5, Bb3 (A4 = 440 Hz); a chord joins names with '+': C4+E4+G4;
//         r is a rest; x is a hit at the block's own freq (drums).
//   LEN   4 = a quarter note (one beat), 8 = an eighth, 16, 2, 1 = a whole note; a trailing
//         '.' makes it dotted (C4/4.); any positive number works. Without /LEN a note keeps
//         the length of the one before it (the first: 4).
//   ( NOTES ... )*N   repeats a group N times (1..256); '|' is a bar line and is ignored.
//
// Problems: each bad statement gets one warning "FILE:LINE: what is wrong" and is left out; the
// clip is made from the good ones, or none when no layer is left.
#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/synth.h"

// Parses a recipe. `source` names the text in warnings (e.g. "sounds/shot.sfx"). Returns
// nullopt, after a warning, when no layer is usable or the recipe makes no sound at all.
std::optional<SynthRecipe> ParseSoundRecipe(std::string_view text, std::string_view source);
