/*
 * Analyses a paragraph in passes that build on each other. Analyse decodes the text, gives each
 * character a raw script and direction, settles neutral directions, then fills in Common scripts
 * within stretches of one direction, and last marks clusters and line breaks, with Thai refined by
 * a dictionary. Runs then cuts a range of the result into pieces for shaping, and VisualOrder
 * arranges such pieces for drawing.
 */
#include "platform/render/paragraph.h"

#include <algorithm>

#include "platform/render/thai_breaks.h"

namespace {
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kZeroWidthJoiner = 0x200D;

Script FontScript(Script s) { return s == Script::Kana ? Script::Han : s; }
}  // namespace

void Paragraph::Analyse(std::string_view utf8) {
  Unicode::Decode(utf8, decoded_);
  endByte_ = static_cast<uint32_t>(utf8.size());
  const size_t n = decoded_.size();
  chars_.resize(n);
  dir_.assign(n, -1);
  rtl_ = false;
  hasKana_ = hasHangul_ = false;

  bool foundStrong = false;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = decoded_[i].cp;
    Char& ch = chars_[i];
    ch.cp = c;
    ch.byte = decoded_[i].byte;
    ch.script = Unicode::ScriptOf(c);
    ch.clusterEnd = true;
    ch.breakAfter = false;
    if (ch.script == Script::Kana) hasKana_ = true;
    if (ch.script == Script::Hangul) hasHangul_ = true;
    // A mark copies its base, so it can't split a run or decide the paragraph's direction. A mark
    // at the very start has no base and is handled like any other character.
    if (Unicode::IsMark(c) && i > 0) {
      ch.script = chars_[i - 1].script;
      dir_[i] = dir_[i - 1];
    } else if (Unicode::IsDigit(c)) {
      dir_[i] = 0;
      // ASCII digits go back to Common so that they later take a neighbour's script; other digits
      // keep their own. Digits never count as the first strong character.
      if (c < 0x80) ch.script = Script::Common;
    } else if (ch.script != Script::Common) {
      dir_[i] = Unicode::IsRightToLeft(ch.script) ? 1 : 0;
      if (!foundStrong) {
        foundStrong = true;
        rtl_ = dir_[i] == 1;
      }
    }
  }

  // Neutral stretches: the neighbours' direction when they agree, else the paragraph's.
  const signed char para = rtl_ ? 1 : 0;
  for (size_t i = 0; i < n;) {
    if (dir_[i] >= 0) {
      chars_[i].rtl = dir_[i] == 1;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && dir_[j] < 0) ++j;
    // dir_[i - 1] is never neutral here, because the previous stretch ended at a character with a
    // direction. At either end of the text the paragraph's direction stands in.
    signed char before = i > 0 ? dir_[i - 1] : para;
    signed char after = j < n ? dir_[j] : para;
    bool rtl = (before == after ? before : para) == 1;
    for (size_t k = i; k < j; ++k) chars_[k].rtl = rtl;
    i = j;
  }

  // Common characters take the script of a neighbour of the same direction: the one before,
  // else the one after, else Latin.
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && chars_[j].rtl == chars_[i].rtl) ++j;
    // Going forward, only the Common characters ahead of the first real script stay unresolved;
    // the backward pass fills those. Digits between two Arabic words form a stretch of their own
    // and so become Latin.
    Script last = Script::Common;
    for (size_t k = i; k < j; ++k) {
      if (chars_[k].script == Script::Common)
        chars_[k].script = last;
      else
        last = chars_[k].script;
    }
    Script next = Script::Latin;
    for (size_t k = j; k-- > i;) {
      if (chars_[k].script == Script::Common)
        chars_[k].script = next;
      else
        next = chars_[k].script;
    }
    i = j;
  }

  for (size_t i = 0; i + 1 < n; ++i) {
    char32_t c = chars_[i].cp, d = chars_[i + 1].cp;
    // No cut before a mark, nor after a virama or joiner, which tie the next character to this
    // one. The last character isn't visited and keeps clusterEnd true and breakAfter false.
    bool cluster = !Unicode::IsMark(d) && c != kVirama && c != kZeroWidthJoiner;
    chars_[i].clusterEnd = cluster;
    if (!cluster) continue;
    bool spaceHere = Unicode::IsSpace(c), spaceNext = Unicode::IsSpace(d);
    if (spaceHere) {
      chars_[i].breakAfter = !spaceNext;
    } else if (!spaceNext) {
      // The raw scripts are looked up again because neutrals have been resolved by now:
      // punctuation that took Han from a neighbour must not gain breaks between its own
      // characters.
      Script a = Unicode::ScriptOf(c), b = Unicode::ScriptOf(d);
      chars_[i].breakAfter = (Unicode::BreaksBetweenClusters(a) || Unicode::BreaksBetweenClusters(b)) &&
                             !Unicode::NoBreakBefore(d) && !Unicode::NoBreakAfter(c);
    }
  }
  // Must come last: it reads the resolved scripts and clusterEnd, and overwrites breakAfter.
  BreakThaiAtWords();
}

void Paragraph::BreakThaiAtWords() {
  const size_t n = chars_.size();
  for (size_t i = 0; i < n;) {
    if (chars_[i].script != Script::Thai) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && chars_[j].script == Script::Thai) ++j;
    thaiText_.clear();
    for (size_t k = i; k < j; ++k) thaiText_.push_back(chars_[k].cp);
    // When Find returns false, the breaks set by Analyse stay. Otherwise its result alone decides
    // inside the run, also at spaces that were resolved to Thai.
    if (ThaiBreaks::Find(thaiText_.data(), thaiText_.size(), thaiBreaks_)) {
      // Inside the run only the dictionary's word boundaries break (on cluster ends).
      for (size_t k = i; k + 1 < j; ++k) chars_[k].breakAfter = false;
      for (int at : thaiBreaks_) {
        // A position counts the characters before the break: 3 means after the run's third
        // character, at i + 2.
        Char& before = chars_[i + static_cast<size_t>(at) - 1];
        before.breakAfter = before.clusterEnd;
      }
    }
    i = j;
  }
}

void Paragraph::Runs(int begin, int end, std::vector<TextRun>& out) const {
  for (int i = begin; i < end;) {
    const Char& first = chars_[static_cast<size_t>(i)];
    Script s = FontScript(first.script);
    int j = i + 1;
    while (j < end && chars_[static_cast<size_t>(j)].rtl == first.rtl &&
           FontScript(chars_[static_cast<size_t>(j)].script) == s)
      ++j;
    out.push_back({i, j, s, first.rtl});
    i = j;
  }
}

// Runs of directions L R R L give 0, 2, 1, 3 in a left-to-right paragraph and 3, 2, 1, 0 in a
// right-to-left one. Unlike Runs, this replaces the output.
void Paragraph::VisualOrder(const std::vector<TextRun>& runs, bool paragraphRtl, std::vector<int>& order) {
  order.clear();
  const int n = static_cast<int>(runs.size());
  // Groups of neighbouring runs with the same direction; right-to-left groups read backwards,
  // and in a right-to-left paragraph the groups themselves are placed from the right.
  auto emitGroup = [&](int a, int b) {
    if (runs[static_cast<size_t>(a)].rtl)
      for (int k = b; k-- > a;) order.push_back(k);
    else
      for (int k = a; k < b; ++k) order.push_back(k);
  };
  if (!paragraphRtl) {
    for (int i = 0; i < n;) {
      int j = i + 1;
      while (j < n && runs[static_cast<size_t>(j)].rtl == runs[static_cast<size_t>(i)].rtl) ++j;
      emitGroup(i, j);
      i = j;
    }
  } else {
    for (int j = n; j > 0;) {
      int i = j - 1;
      while (i > 0 && runs[static_cast<size_t>(i - 1)].rtl == runs[static_cast<size_t>(j - 1)].rtl) --i;
      emitGroup(i, j);
      j = i;
    }
  }
}
