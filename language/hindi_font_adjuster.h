// Devanagari rewritten into the presentation glyphs of a Hindi font by an ordered list of rules
// (editor data). Each rule replaces every occurrence of each of its character sequences, in
// list order; later rules see the output of earlier ones.
//
// Rule kinds: a ligature rule (CharacterHexValue set) replaces each sequence by one character;
// a reordering rule (CharacterHexValue empty) builds its replacement from CharName,
// CharacterHexValue2, CharRetain and CharRetain2 as chosen by the first flag that is set:
//   Append       CharName + U(CharacterHexValue2)
//   AppendBefore U(CharacterHexValue2) + CharName
//   AppendFirst  U(CharName) + U(CharacterHexValue2) + CharRetain; for CharName "006B" the
//                letter k after U(CharacterHexValue2); for the special names (ndh, ravo, ravi,
//                rathi, shki, kriy, iksii, dhrii, sthree) the dot U(CharRetain2) and CharRetain
//                follow (CharRetain first for "iksii")
//   AppendStart  U(CharName) + CharRetain + U(CharacterHexValue2)
//   no flag      CharName as written
// where U(h) is the one character whose code is the hexadecimal text h.
//
// The game ships no rules: the renderer shapes Devanagari with HarfBuzz and the Noto font, which
// forms conjuncts, places the vowel sign I and builds ligatures itself; replacing characters by
// glyph codes would break that shaping. The engine stays for fonts that need it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

struct CharacterAttributesHindi {
  std::string Character;  // the rule's name; a few names select a special form
  bool Append = false;
  bool AppendBefore = false;
  bool AppendFirst = false;
  bool AppendStart = false;
  std::vector<std::string> CharacterCombinations;  // the sequences replaced, in order
  std::string CharacterHexValue;                   // ligature rules: the replacement character's code
  std::string CharacterHexValue2;                  // reordering rules: a character's code
  std::string CharRetain;                          // literal text kept in the replacement
  std::string CharRetain2;                         // the special forms' dot character's code
  std::string CharName;                            // replacement text, or a character's code (see the kinds)
};

class HindiFontAdjuster : public Component {
 public:
  // One instance: a second one removes its own object at creation.
  static inline HindiFontAdjuster* instance = nullptr;
  static bool instanceExists() { return instance != nullptr; }

  std::vector<CharacterAttributesHindi> characterAttributes;  // scene: the rules, in order

  void Awake() override;
  ~HindiFontAdjuster() override;

  // True if any character lies in U+0900..U+0C50 (Devanagari and the Indic blocks after it).
  static bool IsHindiString(std::string_view utf8);
  // The text after every rule.
  std::string Adjust(std::string_view utf8) const;
};
