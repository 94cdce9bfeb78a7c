/*
 * Measures text with the fitting code and keeps one process-wide CJK hint, whose variant each
 * measurement reads, so a new language affects only later measurements.
 */
#include "platform/render/text_renderer.h"

#include "platform/render/sdl_font_library.h"
#include "platform/render/sdl_text_layout.h"

namespace {
struct CjkHint {
  std::string language = "zh";
  CjkVariant variant = CjkVariant::SC;
};
CjkHint& hint() {
  static CjkHint h;
  return h;
}
}  // namespace

TextRenderer::Metrics TextRenderer::Measure(const Text& text, Vector2 rectSize) {
  // Shared by all calls, so Measure must not run on two threads at once.
  static TextLayout layout;
  TextFit fit = FitText(text, rectSize, 1.0f, cjkVariant(), layout);
  Metrics m{{static_cast<float>(layout.width()), static_cast<float>(layout.height())}, fit.fontSize, fit.fits};
  FontLibrary::Get().Trim();
  return m;
}

void TextRenderer::SetCjkLanguage(std::string_view language) {
  CjkHint& h = hint();
  h.language = std::string(language);
  // Japanese and Korean match by prefix, so "ja-JP" also gives JP; the Traditional Chinese tags
  // must match whole.
  if (language.starts_with("ja")) h.variant = CjkVariant::JP;
  else if (language.starts_with("ko")) h.variant = CjkVariant::KR;
  else if (language == "zh-Hant" || language == "zh-TW" || language == "zh-HK" || language == "zh_TW")
    h.variant = CjkVariant::TC;
  else h.variant = CjkVariant::SC;
}

const std::string& TextRenderer::CjkLanguage() { return hint().language; }
CjkVariant TextRenderer::cjkVariant() { return hint().variant; }
