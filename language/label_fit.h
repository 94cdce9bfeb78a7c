// Whether localized texts fit their labels: measures a text as the renderer lays it out in a
// label of a given size (wrap, auto-size, face, bold and the language's CJK forms included), so
// that the scene's labels can be checked against every language of the terms table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/text_renderer.h"

class Text;

class LabelFit {
 public:
  // The text measured in a copy of `style` (font size, auto-size, face, bold, wrap) laid out in
  // labelSize canvas units. `languageCode` picks the Han forms ("" keeps the current hint).
  static TextRenderer::Metrics Measure(const Text& style, Vector2 labelSize, std::string_view text,
                                       std::string_view languageCode = {});

  struct Overflow {
    std::string languageCode;
    std::string text;  // the final text, as the label would show it
    TextRenderer::Metrics metrics;
  };
  // The languages of the terms table whose text of `term` (parameters filled, the text hook
  // applied) does not fit the label; empty when all fit.
  static std::vector<Overflow> FindOverflows(const Text& style, Vector2 labelSize, std::string_view term,
                                             const std::vector<std::pair<std::string, std::string>>& parameters = {});
};
