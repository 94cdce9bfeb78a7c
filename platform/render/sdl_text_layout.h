// Lays a string out in lines at one pixel size: paragraphs at '\n', word wrap at spaces (between
// clusters for Thai and CJK, and inside a word that is wider than the line), runs of one script
// and direction shaped with their own font (HarfBuzz through SDL_ttf), right-to-left lines placed
// from the right. Then renders the block into one surface.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/paragraph.h"
#include "platform/render/sdl_font_library.h"
#include "platform/ui/graphic.h"

struct TextStyle {
  Text::Face face = Text::Face::Body;
  bool bold = false;
  float lineSpacing = 1;
  int hAlign = 1;                   // 0 left, 1 centre, 2 right
  CjkVariant cjk = CjkVariant::SC;  // the hint; kana and hangul in the text override it
};

class TextLayout {
 public:
  struct Run {
    TTF_Font* font;
    uint32_t byteBegin, byteEnd;  // into the laid-out string
    const char* scriptTag;
    bool rtl;
    int x;  // from the line's left edge
    int width;
  };
  struct Line {
    int firstRun = 0, runCount = 0;  // runs in drawing order, left to right
    int x = 0, top = 0, width = 0, ascent = 0, descent = 0;
  };

  // Lays text out; wrapWidth <= 0 breaks only at '\n'. Font pointers stay valid until the
  // font library is trimmed, so render before that.
  void Build(std::string_view text, const TextStyle& style, int pixelSize, int wrapWidth);

  int width() const { return width_; }
  int height() const { return height_; }
  int pixelSize() const { return pixelSize_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Run>& runs() const { return runs_; }
  // Renders the block: white glyphs with coverage in alpha. nullptr for a block without ink
  // area (empty text) or when SDL fails (logged).
  SDL_Surface* Render() const;

 private:
  struct Piece {  // a run resolved to one font
    TTF_Font* font;
    int begin, end;
    Script script;
    bool rtl;
  };
  void LayoutParagraph(int wrapWidth);
  int MeasureRange(int begin, int end);  // character indices of the current paragraph
  void EmitLine(int begin, int end);
  void Resolve(int begin, int end, std::vector<Piece>& out);
  // The run's width; `above` (when given) gets how far its glyphs reach over the font's ascent
  // (accents on capitals, stacked marks), which SDL_ttf renders by growing the run upwards.
  int RunWidth(const Piece& p, int* above = nullptr);

  std::string text_;
  TextStyle style_;
  CjkVariant cjk_ = CjkVariant::SC;
  int pixelSize_ = 0;
  uint32_t paraBase_ = 0;  // byte offset of the paragraph being laid out
  int width_ = 0, height_ = 0;
  std::vector<Line> lines_;
  std::vector<Run> runs_;
  // Scratch kept between calls so that re-layouts (autosize) do not reallocate.
  Paragraph para_;
  std::vector<TextRun> textRuns_;
  std::vector<Piece> pieces_;
  std::vector<int> order_;
  std::vector<TextRun> visualRuns_;
  std::string scratch_;
};

// Fits a Text component into a rect of rectSize canvas units drawn at `scale` pixels per canvas
// unit: with autoSize the largest whole font size between minSize and maxSize that fits.
struct TextFit {
  int pixelSize = 0;
  float fontSize = 0;  // canvas units
  bool fits = false;
};
TextFit FitText(const Text& text, Vector2 rectSize, float scale, CjkVariant cjk, TextLayout& layout);
