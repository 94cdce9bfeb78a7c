// One paragraph of text (no newlines) analysed for layout: the direction and script of every
// character, where lines may break, and the runs that are shaped one font and one direction at a
// time.
//
// Direction follows a two-level reading of the bidirectional rules, enough for the game's texts:
// the paragraph is right to left when its first strong letter is Arabic or Hebrew; digits are
// left to right; a stretch of neutral characters (spaces, punctuation) takes the direction of its
// neighbours when both agree, else the paragraph's. Marks take their base character's values.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/unicode_text.h"

struct TextRun {
  int begin = 0, end = 0;         // character indices, end exclusive
  Script script = Script::Latin;  // never Common: neutrals are resolved
  bool rtl = false;
};

class Paragraph {
 public:
  struct Char {
    char32_t cp;
    uint32_t byte;
    Script script;    // resolved (neutrals and digits take a neighbour's script; Latin by default)
    bool rtl;         // resolved direction
    bool clusterEnd;  // a line may be cut after this character without splitting a cluster
    bool breakAfter;  // a line may end after this character (after spaces; between Thai/CJK clusters)
  };

  void Analyse(std::string_view utf8);

  bool rtl() const { return rtl_; }
  bool hasKana() const { return hasKana_; }
  bool hasHangul() const { return hasHangul_; }
  const std::vector<Char>& chars() const { return chars_; }
  int size() const { return static_cast<int>(chars_.size()); }
  // Byte offset of character i (size() gives the end of the text).
  uint32_t ByteOf(int i) const { return i < size() ? chars_[static_cast<size_t>(i)].byte : endByte_; }

  // Appends the runs of [begin, end) in logical order: maximal stretches of one script and one
  // direction (Kana is folded into Han: the same font draws both).
  void Runs(int begin, int end, std::vector<TextRun>& out) const;

  // Left-to-right drawing order of one line's runs (indices into runs).
  static void VisualOrder(const std::vector<TextRun>& runs, bool paragraphRtl, std::vector<int>& order);

 private:
  // Thai runs break only between words.
  void BreakThaiAtWords();

  std::vector<Char> chars_;
  std::vector<char32_t> thaiText_;  // kept to avoid allocating per paragraph
  std::vector<int> thaiBreaks_;
  std::vector<Unicode::Char> decoded_;
  std::vector<signed char> dir_;  // scratch: -1 neutral, 0 left to right, 1 right to left
  uint32_t endByte_ = 0;
  bool rtl_ = false;
  bool hasKana_ = false;
  bool hasHangul_ = false;
};
