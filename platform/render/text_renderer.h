// Text measuring for layout checks, and the language hint that picks the CJK glyph forms.
// Both work without a window (headless tests check that localised strings fit their rects).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/unicode_text.h"

class Text;

class TextRenderer {
 public:
  struct Metrics {
    Vector2 size;            // canvas units taken by the laid-out text
    float fontSizeUsed = 0;  // the fontSize, or the size autoSize picked
    bool fits = false;       // the text fits the rect (at fontSizeUsed)
  };

  // Lays the text out as the renderer draws it into a rect of rectSize canvas units (wrap,
  // autoSize between minSize and maxSize, lineSpacing, face and bold included).
  static Metrics Measure(const Text& text, Vector2 rectSize);

  // "ja", "ko", "zh-Hant"/"zh-TW"/"zh-HK" or "zh" (simplified, the default for anything else):
  // the forms Han characters are drawn with. Text with kana is always Japanese, with hangul Korean.
  static void SetCjkLanguage(std::string_view language);
  static const std::string& CjkLanguage();
  static CjkVariant cjkVariant();
};
