/*
 * Turns recipe text into a SynthRecipe, or into nothing plus a warning when no sound can be made
 * from it. Tokenize cuts the text into statements, a StatementParser walks the words of one
 * statement and logs its first problem, and a RecipeReader gathers the results in a single recipe.
 * Statements are handled from top to bottom, so a tempo line counts for the notes blocks below it.
 * Notes take two steps: names and groups become events in beats, then the events become timed
 * notes in seconds.
 */
#include "platform/audio/recipe_parser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {
// A word with the line it came from, kept because a block may run over several lines and a warning
// should name the right one.
struct Token {
  std::string text;
  int line;
};
using Statement = std::vector<Token>;

// Counted in events after repeats are expanded. A rest or a whole chord takes one, so a layer may
// end up with more notes than this.
constexpr int kMaxNotes = 4096;
constexpr int kMaxRepeat = 256;

// Splits "(C4/8", "E4/8)*2" and "220->80" into their parts.
void SplitWord(std::string_view word, int line, Statement& out) {
  // Opening brackets are split off only at the front of a word, one token each: "((C4" gives "(",
  // "(" and "C4".
  while (!word.empty() && word.front() == '(') {
    out.push_back({"(", line});
    word.remove_prefix(1);
  }
  while (!word.empty()) {
    size_t arrow = word.find("->");
    // The search starts at index 1, so in a word that begins with ')' it finds the next bracket.
    // "))*2" becomes ")" and ")*2", with the repeat count still joined to its own bracket.
    size_t paren = word.find(')', 1);
    if (word.front() == ')') {
      out.push_back({std::string(word.substr(0, paren)), line});  // ")" or ")*N"
      word = paren == std::string_view::npos ? std::string_view{} : word.substr(paren);
    } else if (arrow != std::string_view::npos && (paren == std::string_view::npos || arrow < paren)) {
      // Keeps an empty token out when a word starts with the arrow, as in "->80".
      if (arrow > 0) out.push_back({std::string(word.substr(0, arrow)), line});
      out.push_back({"->", line});
      word.remove_prefix(arrow + 2);
    } else {
      size_t end = word.find(')');
      out.push_back({std::string(word.substr(0, end)), line});
      word = end == std::string_view::npos ? std::string_view{} : word.substr(end);
    }
  }
}

// Groups lines into statements; indented lines continue the block above.
std::vector<Statement> Tokenize(std::string_view text) {
  std::vector<Statement> statements;
  bool inBlock = false;
  int line = 0;
  while (!text.empty()) {
    // Counted before anything is skipped, so blank and comment lines do not shift the line numbers
    // in warnings.
    ++line;
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    const bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
    Statement words;
    size_t i = 0;
    while (i < raw.size()) {
      while (i < raw.size() && std::isspace(static_cast<unsigned char>(raw[i]))) ++i;
      size_t j = i;
      while (j < raw.size() && !std::isspace(static_cast<unsigned char>(raw[j]))) ++j;
      if (j > i) SplitWord(raw.substr(i, j - i), line, words);
      i = j;
    }
    // Leaves inBlock as it was, so blank and comment lines may stand in the middle of a block.
    if (words.empty()) continue;
    // inBlock implies that a statement is already stored, so back() exists. An indented line that
    // follows a clip statement is not joined to it and becomes a statement of its own.
    if (indented && inBlock) {
      statements.back().insert(statements.back().end(), words.begin(), words.end());
      continue;
    }
    inBlock = words[0].text == "layer" || words[0].text == "notes";
    statements.push_back(std::move(words));
  }
  return statements;
}

// Succeeds only when the whole word is a finite number, so "3s" and "inf" fail. from_chars ignores
// the locale, which keeps the decimal point a point everywhere. out may have changed even on
// failure, as it does with "3s".
bool ParseFloat(std::string_view s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// An empty word fails, which is how ")*" and a note name without an octave are turned down.
bool ParseInt(std::string_view s, long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// A cursor over one statement. It only refers to the words and the source name, so both must
// outlive it, and the statement must hold at least one word, as Tokenize ensures. Peek, Next and
// NextToken do not check for the end; callers test AtEnd first.
class StatementParser {
 public:
  StatementParser(const Statement& st, std::string_view source) : st_(st), source_(source) {}

  // Logs the statement's first problem; returns false so callers can `return Fail(...)`.
  bool Fail(const std::string& what) { return Fail(what, pos_ < st_.size() ? st_[pos_].line : st_.back().line); }
  // Takes the line from the caller for the notes code, which runs when the cursor has already
  // reached the end of the statement.
  bool Fail(const std::string& what, int line) {
    if (!failed_) Log::Warning(Str(source_, ":", line, ": ", what));
    failed_ = true;
    return false;
  }

  bool AtEnd() const { return pos_ >= st_.size(); }
  const std::string& Peek() const { return st_[pos_].text; }
  const std::string& Next() { return st_[pos_++].text; }
  const Token& NextToken() { return st_[pos_++]; }
  void Back() { --pos_; }

  // The cursor moves on only on success, so the warning carries the line of the rejected word. out
  // is written before the range check, so a caller that must keep its old value on failure passes
  // a local, as the clip statements do.
  bool Number(const std::string& key, float lo, float hi, float& out) {
    if (AtEnd()) return Fail(Str("'", key, "' needs a number"));
    const std::string& t = Peek();
    if (!ParseFloat(t, out)) return Fail(Str("'", key, "' needs a number, found '", t, "'"));
    if (out < lo || out > hi) return Fail(Str(key, " ", t, " is out of range (", lo, "..", hi, ")"));
    ++pos_;
    return true;
  }

  bool Integer(const std::string& key, long lo, long hi, long& out) {
    if (AtEnd()) return Fail(Str("'", key, "' needs a whole number"));
    const std::string& t = Peek();
    if (!ParseInt(t, out)) return Fail(Str("'", key, "' needs a whole number, found '", t, "'"));
    if (out < lo || out > hi) return Fail(Str(key, " ", t, " is out of range (", lo, "..", hi, ")"));
    ++pos_;
    return true;
  }

  // HZ [-> HZ [lin|exp]]
  bool SweepValue(const std::string& key, float lo, float hi, Sweep& out) {
    float from = 0;
    if (!Number(key, lo, hi, from)) return false;
    // Replaces the whole sweep, its time included, so anything stored in out before is lost.
    out = Sweep::Constant(from);
    if (AtEnd() || Peek() != "->") return true;
    ++pos_;
    if (!Number(key, lo, hi, out.to)) return false;
    // The curve word is taken only after an arrow. In "freq 220 exp" the last word is left for the
    // caller, which rejects it as an unknown option.
    if (!AtEnd() && (Peek() == "lin" || Peek() == "exp"))
      out.curve = Next() == "exp" ? Sweep::Curve::Exponential : Sweep::Curve::Linear;
    return true;
  }

  bool failed() const { return failed_; }
  int firstLine() const { return st_.front().line; }

 private:
  const Statement& st_;
  std::string_view source_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// One step of a melody, before tempo, gate and transpose are applied.
struct NoteEvent {
  float beats;
  int semitones[8];  // from A4, before transposing
  int count;         // 0 = rest; -1 = a hit at the block's own pitch
};

// Good for one Read: recipe_, tempo_ and warned_ build up over the statements, and the recipe is
// moved out at the end.
class RecipeReader {
 public:
  explicit RecipeReader(std::string_view source) : source_(source) {}

  std::optional<SynthRecipe> Read(std::string_view text) {
    for (const Statement& st : Tokenize(text)) {
      StatementParser p(st, source_);
      const std::string& head = p.Next();
      if (head == "layer" || head == "notes") {
        // Built apart from the recipe and added only when its whole block was read, so a bad block
        // leaves nothing behind.
        SynthLayer layer;
        if (ReadBlock(p, head == "notes", layer)) recipe_.layers.push_back(std::move(layer));
      } else {
        ReadClipStatement(p, head);
      }
      warned_ = warned_ || p.failed();
    }
    if (recipe_.layers.empty()) {
      // A recipe whose only layers were bad has had its lines warned about: one line is enough.
      if (!warned_) Log::Warning(Str(source_, ": no usable layer; no sound made"));
      return std::nullopt;
    }
    // Happens, for example, when the only layer starts at 0 with hold 0 and release 0 and no
    // length is given.
    if (recipe_.Length() <= 0) {
      Log::Warning(Str(source_, ": the recipe lasts no time; no sound made"));
      return std::nullopt;
    }
    return std::move(recipe_);
  }

 private:
  void ReadClipStatement(StatementParser& p, const std::string& head) {
    float v = 0;
    long n = 0;
    if (head == "length") {
      if (p.Number(head, 0.001f, SynthRecipe::kMaxLength, v)) recipe_.length = v;
    } else if (head == "gain") {
      if (p.Number(head, 0, 10, v)) recipe_.gain = v;
    } else if (head == "loop") {
      recipe_.loop = true;
    } else if (head == "softclip") {
      if (p.AtEnd() || (p.Peek() != "on" && p.Peek() != "off")) {
        p.Fail("'softclip' needs on or off");
        return;
      }
      recipe_.softClip = p.Next() == "on";
    } else if (head == "seed") {
      if (p.Integer(head, 0, 0xffffffffL, n)) recipe_.seed = static_cast<uint32_t>(n);
    } else if (head == "tempo") {
      if (p.Number(head, 20, 400, v)) tempo_ = v;
    } else {
      p.Back();
      p.Fail(Str("unknown statement '", head, "'"));
      return;
    }
    if (!p.failed() && !p.AtEnd()) p.Fail(Str("unexpected '", p.Peek(), "' after '", head, "'"));
  }

  bool ReadWave(StatementParser& p, SynthLayer& layer) {
    if (p.AtEnd()) return p.Fail("a wave is missing (sine, square, saw, triangle, noise)");
    static constexpr std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                                  {"square", Waveform::Square},
                                                                  {"saw", Waveform::Saw},
                                                                  {"triangle", Waveform::Triangle},
                                                                  {"noise", Waveform::Noise}};
    for (const auto& [name, wave] : kWaves) {
      if (p.Peek() == name) {
        layer.wave = wave;
        // Makes plain noise change with every sample. This comes before the options are read, so a
        // freq option still wins.
        if (wave == Waveform::Noise) layer.freq = Sweep::Constant(0);
        p.Next();
        return true;
      }
    }
    return p.Fail(Str("unknown wave '", p.Peek(), "' (sine, square, saw, triangle, noise)"));
  }

  bool ReadBlock(StatementParser& p, bool isNotes, SynthLayer& layer) {
    if (!ReadWave(p, layer)) return false;
    // Copies the clip tempo as it stands now; the block's own tempo option changes just this copy.
    // A sweep time of 0 lets the pitch sweep last as long as the sound.
    BlockOptions opt{tempo_, 0.9f, 0, 0};
    std::vector<Token> notes;  // read once tempo, gate and transpose are known
    while (!p.AtEnd()) {
      // Notes are tested first because any other word is taken as an option name. They are only
      // collected here, so notes and options may be mixed.
      if (isNotes && LooksLikeNote(p.Peek())) {
        notes.push_back(p.NextToken());
        continue;
      }
      const std::string key = p.Next();
      if (!ReadOption(p, key, isNotes, layer, opt)) return false;
    }
    layer.freq.time = opt.sweepTime;  // set last: freq may come after sweep on the line
    if (!isNotes) return true;
    return ReadNotes(p, notes, opt, layer);
  }

  struct BlockOptions {
    float tempo;
    float gate;
    long transpose;
    float sweepTime;
  };

  // Reads the arguments of one option into the layer or, when they are needed after the loop, into
  // opt. A failure can leave values half read; they vanish when the caller drops the layer.
  bool ReadOption(StatementParser& p, const std::string& key, bool isNotes, SynthLayer& layer, BlockOptions& opt) {
    constexpr float kMaxTime = SynthRecipe::kMaxLength;
    long n = 0;
    float v = 0;
    if (key == "freq") return p.SweepValue(key, 0.01f, 22050, layer.freq);
    if (key == "duty") return p.Number(key, 0.01f, 0.99f, layer.duty);
    if (key == "gain") return p.Number(key, 0, 10, layer.gain);
    if (key == "start") return p.Number(key, 0, kMaxTime, layer.start);
    if (key == "attack") return p.Number(key, 0, kMaxTime, layer.env.attack);
    if (key == "decay") return p.Number(key, 0, kMaxTime, layer.env.decay);
    if (key == "sustain") return p.Number(key, 0, 1, layer.env.sustain);
    if (key == "release") return p.Number(key, 0, kMaxTime, layer.env.release);
    if (key == "vibrato") return p.Number(key, 0, 100, layer.vibratoRate) && p.Number(key, -12, 12, layer.vibratoDepth);
    if (key == "lowpass" || key == "lowpass1") return ReadFilter(p, key, layer.lowpass);
    if (key == "highpass" || key == "highpass1") return ReadFilter(p, key, layer.highpass);
    if (key == "sweep") return p.Number(key, 0, kMaxTime, opt.sweepTime);
    if (key == "q") {
      if (!p.Number(key, 0.1f, 20, v)) return false;
      // One value serves both filters and may come before or after them, since ReadFilter does not
      // touch q.
      layer.lowpass.q = layer.highpass.q = v;
      return true;
    }
    if (key == "seed") {
      if (!p.Integer(key, 0, 0xffffffffL, n)) return false;
      layer.seed = static_cast<uint32_t>(n);
      return true;
    }
    if (key == "hold" && !isNotes) return p.Number(key, 0, kMaxTime, layer.hold);
    if (key == "tempo" && isNotes) return p.Number(key, 20, 400, opt.tempo);
    if (key == "gate" && isNotes) return p.Number(key, 0.01f, 2, opt.gate);
    if (key == "transpose" && isNotes) return p.Integer(key, -48, 48, opt.transpose);
    // Steps back so that the warning names the line of the unknown word, not that of the word
    // after it.
    p.Back();
    if (isNotes) return p.Fail(Str("'", key, "' is neither an option nor a note"));
    return p.Fail(Str("unknown option '", key, "'"));
  }

  // A '1' at the end of the key picks the one-pole kind. lowpass and lowpass1 share one slot, so
  // the later of the two replaces the earlier; the same goes for the high-pass pair.
  bool ReadFilter(StatementParser& p, const std::string& key, SynthFilter& filter) {
    filter.kind = key.back() == '1' ? SynthFilter::Kind::OnePole : SynthFilter::Kind::Biquad;
    return p.SweepValue(key, 1, 22050, filter.cutoff);
  }

  // Options are lower-case words; notes are upper-case names, r, x or brackets.
  static bool LooksLikeNote(const std::string& t) {
    if (t == "(" || t == "|" || t[0] == ')') return true;
    const std::string_view name = std::string_view(t).substr(0, t.find('/'));
    // Only the start of the name is checked. "C99" counts as a note here and is then refused by
    // ReadNote, which gives the more fitting warning.
    return name == "r" || name == "x" || (!name.empty() && name[0] >= 'A' && name[0] <= 'G');
  }

  // Semitones from A4 of a name like C4, F#5, Bb3; false when it is not one.
  static bool NoteSemitones(std::string_view name, int& out) {
    // Octave numbers change at C, so C to G lie below the A of the same octave: C4 is 9 semitones
    // under A4.
    static constexpr int kFromA[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
    int semis = kFromA[name[0] - 'A'];
    name.remove_prefix(1);
    if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
      semis += name[0] == '#' ? 1 : -1;
      name.remove_prefix(1);
    }
    long octave = 0;
    if (!ParseInt(name, octave) || octave < 0 || octave > 9) return false;
    // For Bb3 the name gives 2 - 1 = 1, and being one octave below A4's makes it 1 - 12 = -11.
    out = semis + static_cast<int>(octave - 4) * 12;
    return true;
  }

  // Expands groups and repeats of tokens [i, end) into events.
  bool Expand(StatementParser& p, const std::vector<Token>& toks, size_t& i, int depth, std::vector<NoteEvent>& out) {
    // All levels of the recursion share i. An inner call stops on the ')' without consuming it, so
    // that its caller can read the repeat count there; the outermost call runs to the end of the
    // tokens.
    while (i < toks.size()) {
      const std::string& t = toks[i].text;
      if (t == "|") {
        ++i;
      } else if (t == "(") {
        const size_t groupStart = out.size();
        const int openLine = toks[i].line;
        ++i;
        if (!Expand(p, toks, i, depth + 1, out)) return false;
        if (i >= toks.size()) return p.Fail("'(' without ')'", openLine);
        // A bare ')' plays its group once.
        long times = 1;
        const std::string& close = toks[i].text;
        if (close.size() > 1 &&
            (close[1] != '*' || !ParseInt(std::string_view(close).substr(2), times) || times < 1 || times > kMaxRepeat))
          return p.Fail(Str("bad repeat '", close, "' (use )*N with N 1..", kMaxRepeat, ")"), toks[i].line);
        ++i;
        const size_t groupEnd = out.size();
        // Tested before anything is copied. The group is already in out once, so N repeats add N -
        // 1 copies: 2 events with ")*3" add 4.
        if (static_cast<long>(out.size()) + (times - 1) * static_cast<long>(groupEnd - groupStart) > kMaxNotes)
          return p.Fail(Str("more than ", kMaxNotes, " notes"), toks[i - 1].line);
        // Copies keep the lengths already worked out. In a block that begins "(C4 E4/8)*2", the
        // second C4 is a quarter note again and does not take the eighth from the E4 before it.
        for (long r = 1; r < times; ++r)
          for (size_t k = groupStart; k < groupEnd; ++k) out.push_back(out[k]);
      } else if (t[0] == ')') {
        if (depth == 0) return p.Fail("')' without '('", toks[i].line);
        return true;
      } else {
        NoteEvent ev{};
        if (!ReadNote(p, toks[i], ev)) return false;
        if (out.size() >= static_cast<size_t>(kMaxNotes))
          return p.Fail(Str("more than ", kMaxNotes, " notes"), toks[i].line);
        out.push_back(ev);
        ++i;
      }
    }
    return true;
  }

  bool ReadNote(StatementParser& p, const Token& tok, NoteEvent& ev) {
    const std::string& t = tok.text;
    std::string_view name(t), len;
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
      len = name.substr(slash + 1);
      name = name.substr(0, slash);
    }
    if (!len.empty()) {
      const bool dotted = len.back() == '.';
      if (dotted) len.remove_suffix(1);
      float div = 0;
      if (!ParseFloat(len, div) || div <= 0 || div > 256) return p.Fail(Str("bad note length in '", t, "'"), tok.line);
      // Kept for the notes that follow, also when a rest or a hit sets it. "/8." gives 4 / 8 * 1.5
      // = 0.75 beats.
      lastBeats_ = 4.0f / div * (dotted ? 1.5f : 1.0f);
    }
    ev.beats = lastBeats_;
    // The event starts zeroed, so a rest leaves with count 0 and only its beats filled in.
    if (name == "r") return true;
    if (name == "x") {
      ev.count = -1;
      return true;
    }
    while (!name.empty()) {
      size_t plus = name.find('+');
      int semis = 0;
      // The count is tested first, so a ninth name in a chord is refused before it could be
      // written past the end of the array.
      if (ev.count == 8 || !NoteSemitones(name.substr(0, plus), semis))
        return p.Fail(Str("bad note '", t, "'"), tok.line);
      // C4+E4+G4 is stored as -9, -5 and -2.
      ev.semitones[ev.count++] = semis;
      name = plus == std::string_view::npos ? std::string_view{} : name.substr(plus + 1);
    }
    if (ev.count == 0) return p.Fail(Str("bad note '", t, "'"), tok.line);
    return true;
  }

  bool ReadNotes(StatementParser& p, const std::vector<Token>& toks, const BlockOptions& opt, SynthLayer& layer) {
    // Each block starts from a quarter note, whatever length the block before it ended on.
    lastBeats_ = 1;
    std::vector<NoteEvent> events;
    size_t i = 0;
    if (!Expand(p, toks, i, 0, events)) return false;
    const float beat = 60.0f / opt.tempo;
    double at = 0;  // beats, summed in double so long sequences stay on the grid
    for (const NoteEvent& ev : events) {
      const float start = static_cast<float>(at * beat);
      // At tempo 120 and gate 0.9 a quarter note is held for 1 * 0.5 * 0.9 = 0.45 s, while the
      // next event still starts 0.5 s after it.
      const float hold = ev.beats * beat * opt.gate;
      // Frequency 0 makes RenderLayer use the layer's own pitch, so transpose has no effect on
      // hits.
      if (ev.count < 0) layer.notes.push_back({start, hold, 0});
      for (int k = 0; k < ev.count; ++k)
        layer.notes.push_back({start, hold, NoteFrequency(ev.semitones[k] + static_cast<int>(opt.transpose))});
      // A rest only moves the time on. One at the end adds no note and so does not lengthen the
      // clip; a loop that should end in silence needs a length statement.
      at += ev.beats;
    }
    // A block of rests alone has to fail here, because a layer with an empty note list is rendered
    // as one plain sound.
    if (layer.notes.empty()) return p.Fail("the notes block has no notes", p.firstLine());
    return true;
  }

  std::string_view source_;
  SynthRecipe recipe_;
  float tempo_ = 120;
  float lastBeats_ = 1;
  bool warned_ = false;
};
}  // namespace

std::optional<SynthRecipe> ParseSoundRecipe(std::string_view text, std::string_view source) {
  return RecipeReader(source).Read(text);
}
