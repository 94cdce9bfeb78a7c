/*
 * Breaks a string into lines of single-font runs and draws them into one surface. Build cuts the
 * text at newlines, LayoutParagraph picks the line breaks by measuring ranges, and EmitLine
 * records the chosen lines with their runs. Measuring and emitting both go through Resolve and
 * RunWidth, so they agree on fonts and widths. Render then replays the recorded runs, and needs
 * their fonts to be still open. FitText drives Build, repeatedly for autosized text, and leaves
 * the layout at the size it returns.
 */
#include "platform/render/sdl_text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Script and direction are state of the font, which several runs may share, so they are set again
// before each measurement and each rendering.
void Shape(TTF_Font* font, const char* scriptTag, bool rtl) {
  TTF_SetFontScriptName(font, scriptTag);
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Characters that should not trigger a font change when the font lacks them: controls, spaces,
// combining marks and the byte order mark.
bool NeedsGlyph(char32_t c) { return c >= 0x20 && !Unicode::IsSpace(c) && !Unicode::IsMark(c) && c != 0xFEFF; }
}  // namespace

void TextLayout::Build(std::string_view text, const TextStyle& style, int pixelSize, int wrapWidth) {
  text_.assign(text);
  // Tabs and carriage returns (of "\r\n") are spaces to the layout: same bytes, no tofu boxes.
  std::replace_if(
      text_.begin(), text_.end(), [](char c) { return c == '\t' || c == '\r'; }, ' ');
  style_ = style;
  pixelSize_ = std::max(1, pixelSize);
  lines_.clear();
  runs_.clear();

  // Kana makes Han characters Japanese, hangul Korean, whatever the language hint says.
  cjk_ = style.cjk;
  std::vector<Unicode::Char> chars;
  Unicode::Decode(text_, chars);
  for (const auto& c : chars) {
    Script s = Unicode::ScriptOf(c.cp);
    if (s == Script::Kana) {
      cjk_ = CjkVariant::JP;
      break;
    }
    // No break here: kana further on still wins over hangul.
    if (s == Script::Hangul) cjk_ = CjkVariant::KR;
  }

  size_t start = 0;
  // The <= lets a trailing newline produce a last empty line: "a\n" has size 2, and start reaches
  // 2. Empty text likewise gives one empty line.
  while (start <= text_.size()) {
    size_t nl = text_.find('\n', start);
    size_t end = nl == std::string::npos ? text_.size() : nl;
    paraBase_ = static_cast<uint32_t>(start);
    para_.Analyse(std::string_view(text_).substr(start, end - start));
    LayoutParagraph(wrapWidth);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  width_ = height_ = 0;
  int top = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    l.top = top;
    int h = l.ascent + l.descent;
    // The height ends at the bottom of the lowest line, without spacing after it: two lines of 20
    // at spacing 1.5 have tops 0 and 30 and a height of 50.
    height_ = std::max(height_, top + h);
    top += static_cast<int>(std::lround(h * style_.lineSpacing));
    width_ = std::max(width_, l.width);
  }
  // Alignment is relative to the widest line, so it has to wait until every line has been
  // measured.
  for (Line& l : lines_) l.x = style_.hAlign == 0 ? 0 : style_.hAlign == 1 ? (width_ - l.width) / 2 : width_ - l.width;
}

// Greedy wrapping: segments that end at a break opportunity are added to the open line [lineStart,
// lineEnd) until the next one's ink would pass wrapWidth. Lines are emitted in order, and the last
// one after the loop.
void TextLayout::LayoutParagraph(int wrapWidth) {
  const int n = para_.size();
  const auto& ch = para_.chars();
  if (n == 0 || wrapWidth <= 0) {
    EmitLine(0, n);
    return;
  }
  int lineStart = 0, lineEnd = 0, lineWidth = 0;
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n - 1 && !ch[static_cast<size_t>(j)].breakAfter) ++j;
    // Trailing spaces are measured apart, since they may hang over the edge: with a wrap width of
    // 100, a line at 50 including its space still takes a word of 50.
    int segEnd = j + 1, trimEnd = segEnd;
    while (trimEnd > i && Unicode::IsSpace(ch[static_cast<size_t>(trimEnd - 1)].cp)) --trimEnd;
    int inkWidth = MeasureRange(i, trimEnd);
    int spaceWidth = trimEnd < segEnd ? MeasureRange(trimEnd, segEnd) : 0;
    if (lineEnd > lineStart && lineWidth + inkWidth > wrapWidth) {
      EmitLine(lineStart, lineEnd);
      lineStart = lineEnd = i;
      lineWidth = 0;
    }
    if (lineEnd == lineStart && inkWidth > wrapWidth) {
      // A word wider than the line: cut it between clusters, as many as fit on each line.
      int k = i;
      // Each round takes the longest prefix that fits. With clusters 10 wide and a wrap width of
      // 35, a word of 8 clusters gives lines of 3 and 3, and the last 2 stay on the open line,
      // where the next word may join them.
      while (true) {
        int fitEnd = -1;
        for (int c = k; c < trimEnd; ++c) {
          if (!ch[static_cast<size_t>(c)].clusterEnd && c + 1 < trimEnd) continue;
          // The first cluster is accepted even if it is too wide, otherwise the loop could not
          // advance. The whole range is measured again because shaping can make its width differ
          // from the sum of its parts.
          if (fitEnd >= 0 && MeasureRange(k, c + 1) > wrapWidth) break;
          fitEnd = c + 1;
        }
        if (fitEnd < 0 || fitEnd >= trimEnd) break;
        EmitLine(k, fitEnd);
        k = fitEnd;
      }
      lineStart = k;
      lineWidth = MeasureRange(k, trimEnd) + spaceWidth;
      lineEnd = segEnd;
      i = segEnd;
      continue;
    }
    lineEnd = segEnd;
    lineWidth += inkWidth + spaceWidth;
    i = segEnd;
  }
  EmitLine(lineStart, lineEnd);
}

// Appends pieces that each have one font, script and direction, in logical order. The caller
// clears `out` first.
void TextLayout::Resolve(int begin, int end, std::vector<Piece>& out) {
  textRuns_.clear();
  para_.Runs(begin, end, textRuns_);
  const auto& ch = para_.chars();
  FontLibrary& lib = FontLibrary::Get();
  bool display = style_.face == Text::Face::Display;
  bool bold = style_.bold || display;
  for (const TextRun& run : textRuns_) {
    auto face = FontLibrary::FaceFor(run.script, style_.bold, display, cjk_);
    TTF_Font* font = lib.Open(face, pixelSize_);
    if (face == FontLibrary::FaceId::Display && font) {
      // The display face draws a run only when it has every glyph of it: one word in one face.
      for (int k = run.begin; k < run.end; ++k) {
        char32_t c = ch[static_cast<size_t>(k)].cp;
        if (NeedsGlyph(c) && !TTF_GlyphIsProvided32(font, c)) {
          font = lib.Open(FontLibrary::FaceId::SansBold, pixelSize_);
          break;
        }
      }
    }
    // Without a font the run yields no piece, so it takes no width and is not drawn.
    if (!font) continue;
    TTF_Font* prev = nullptr;
    for (int k = run.begin; k < run.end; ++k) {
      char32_t c = ch[static_cast<size_t>(k)].cp;
      TTF_Font* chosen = font;
      if (Unicode::IsMark(c) && prev) {
        chosen = prev;  // a mark stays with its base character's font
      } else if (NeedsGlyph(c) && !TTF_GlyphIsProvided32(font, c)) {
        // The first fallback that has the glyph wins; if none has it, the run's own font stays.
        for (auto fb : FontLibrary::Fallbacks(bold, cjk_)) {
          TTF_Font* f = lib.Open(fb, pixelSize_);
          if (f && TTF_GlyphIsProvided32(f, c)) {
            chosen = f;
            break;
          }
        }
      }
      // prev is null at the start of a run, so a piece never extends across a change of script or
      // direction, even when the font is the same.
      if (!out.empty() && prev == chosen && out.back().end == k) {
        out.back().end = k + 1;
      } else {
        out.push_back({chosen, k, k + 1, run.script, run.rtl});
      }
      prev = chosen;
    }
  }
}

// Copies the piece's bytes because SDL_ttf wants a terminated string. A measuring failure counts
// as width 0.
int TextLayout::RunWidth(const Piece& p, int* above) {
  const char* base = text_.data() + paraBase_;
  scratch_.assign(base + para_.ByteOf(p.begin), base + para_.ByteOf(p.end));
  Shape(p.font, Unicode::ScriptTag(p.script), p.rtl);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(p.font, scratch_.c_str(), &w, &h) != 0) return 0;
  // A font 40 high whose text measures 46 reaches 6 above its ascent.
  if (above) *above = std::max(0, h - TTF_FontHeight(p.font));
  return w;
}

int TextLayout::MeasureRange(int begin, int end) {
  if (begin >= end) return 0;
  // pieces_ is shared with EmitLine, so its contents do not outlive the next measurement.
  pieces_.clear();
  Resolve(begin, end, pieces_);
  int w = 0;
  for (const Piece& p : pieces_) w += RunWidth(p);
  return w;
}

void TextLayout::EmitLine(int begin, int end) {
  const auto& ch = para_.chars();
  while (end > begin && Unicode::IsSpace(ch[static_cast<size_t>(end - 1)].cp)) --end;
  pieces_.clear();
  Resolve(begin, end, pieces_);
  visualRuns_.clear();
  for (const Piece& p : pieces_) visualRuns_.push_back({p.begin, p.end, p.script, p.rtl});
  // order_ holds indices into visualRuns_, which matches pieces_ entry for entry; walking it
  // places the runs from left to right.
  Paragraph::VisualOrder(visualRuns_, para_.rtl(), order_);

  Line line;
  line.firstRun = static_cast<int>(runs_.size());
  int x = 0;
  for (int idx : order_) {
    const Piece& p = pieces_[static_cast<size_t>(idx)];
    int above = 0;
    int w = RunWidth(p, &above);
    // Byte offsets are moved from the paragraph to the whole of text_, because Render reads from
    // there after para_ has gone on to other paragraphs.
    runs_.push_back({p.font, paraBase_ + para_.ByteOf(p.begin), paraBase_ + para_.ByteOf(p.end),
                     Unicode::ScriptTag(p.script), p.rtl, x, w});
    x += w;
    // Room for what reaches over the ascent, so that the first line's accents are not cut off.
    line.ascent = std::max(line.ascent, TTF_FontAscent(p.font) + above);
    // SDL_ttf reports the descent as a negative number.
    line.descent = std::max(line.descent, -TTF_FontDescent(p.font));
  }
  line.runCount = static_cast<int>(runs_.size()) - line.firstRun;
  line.width = x;
  if (line.runCount == 0) {  // an empty line is as tall as the base face's
    bool display = style_.face == Text::Face::Display;
    if (TTF_Font* f =
            FontLibrary::Get().Open(FontLibrary::FaceFor(Script::Latin, style_.bold, display, cjk_), pixelSize_)) {
      line.ascent = TTF_FontAscent(f);
      line.descent = -TTF_FontDescent(f);
    }
  }
  lines_.push_back(line);
}

SDL_Surface* TextLayout::Render() const {
  if (width_ <= 0 || height_ <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    Log::Error(Str("Text: no surface of ", width_, "x", height_, ": ", SDL_GetError()));
    return nullptr;
  }
  // Transparent white, so that blending white glyphs in keeps the colour white at the edges.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  std::string piece;
  for (const Line& line : lines_) {
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const Run& run = runs_[static_cast<size_t>(r)];
      piece.assign(text_, run.byteBegin, run.byteEnd - run.byteBegin);
      Shape(run.font, run.scriptTag, run.rtl);
      SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, piece.c_str(), kWhite);
      if (!s) continue;  // nothing visible (spaces only)
      // SDL_ttf grows the surface for glyphs outside the font's box; stacked marks grow it upwards,
      // which moves the baseline down by the same amount.
      int baseline = TTF_FontAscent(run.font) + std::max(0, s->h - TTF_FontHeight(run.font));
      // Puts the run's baseline on the line's: with ascent 30, font height 40 and a surface 46
      // high, the baseline lies at 36, so in a line of ascent 36 the surface starts at the line's
      // top.
      SDL_Rect dst{line.x + run.x, line.top + line.ascent - baseline, s->w, s->h};
      // Blending keeps a run's transparent pixels from erasing a neighbour that it overlaps.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, out, &dst);
      SDL_FreeSurface(s);
    }
  }
  return out;
}

TextFit FitText(const Text& text, Vector2 rectSize, float scale, CjkVariant cjk, TextLayout& layout) {
  TextStyle style;
  style.face = text.face;
  style.bold = text.bold;
  style.lineSpacing = text.lineSpacing;
  style.hAlign = static_cast<int>(text.alignment) % 3;
  style.cjk = cjk;
  int wrap = text.wrap ? std::max(1, static_cast<int>(std::lround(rectSize.x * scale))) : 0;
  auto px = [scale](float size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
  // The half pixel of tolerance matches the rounding of the wrap width: 99.6 pixels wrap at 100,
  // and a line of 100 still counts as fitting.
  auto fits = [&] {
    return layout.width() <= rectSize.x * scale + 0.5f && layout.height() <= rectSize.y * scale + 0.5f;
  };
  if (!text.autoSize) {
    layout.Build(text.text, style, px(text.fontSize), wrap);
    return {px(text.fontSize), text.fontSize, fits()};
  }
  // Whole sizes, as a designer picks them; fitting is monotonic enough for a binary search.
  int lo = std::max(1, static_cast<int>(std::ceil(text.minSize)));
  // hi is raised to lo so that at least one size is tried: a range of 10.5 to 10.8 becomes 11 to
  // 11.
  int hi = std::max(lo, static_cast<int>(std::floor(text.maxSize)));
  int smallest = lo, best = -1;
  // From 10 to 40 the first try is 25; if it fits the next is 33, otherwise 17. best keeps the
  // largest size that fitted.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    layout.Build(text.text, style, px(static_cast<float>(mid)), wrap);
    if (fits()) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // When nothing fits, the smallest size is used and the result says so in `fits`.
  int chosen = best >= 0 ? best : smallest;
  // The last size tried need not be the chosen one. Pixel sizes are compared because neighbouring
  // sizes can round to the same one: at scale 0.4, sizes 20 and 21 both give 8.
  if (layout.pixelSize() != px(static_cast<float>(chosen)))
    layout.Build(text.text, style, px(static_cast<float>(chosen)), wrap);
  return {px(static_cast<float>(chosen)), static_cast<float>(chosen), best >= 0};
}
