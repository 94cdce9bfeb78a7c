/*
 * Checks a label's style without touching the label: Measure lays the text out in a temporary
 * Text, and FindOverflows repeats this for each language code and keeps the failures. The one
 * shared state it changes is the renderer's CJK hint, which Measure puts back.
 */
#include "language/label_fit.h"

#include "platform/services/localization/localization_manager.h"
#include "platform/ui/graphic.h"

TextRenderer::Metrics LabelFit::Measure(const Text& style, Vector2 labelSize, std::string_view text,
                                        std::string_view languageCode) {
  // Style fields are copied one by one, so a new Text field that affects layout must be added here
  // too.
  Text probe;
  probe.fontSize = style.fontSize;
  probe.bold = style.bold;
  probe.face = style.face;
  probe.alignment = style.alignment;
  probe.autoSize = style.autoSize;
  probe.minSize = style.minSize;
  probe.maxSize = style.maxSize;
  probe.wrap = style.wrap;
  probe.lineSpacing = style.lineSpacing;
  probe.text = std::string(text);
  if (languageCode.empty()) return TextRenderer::Measure(probe, labelSize);
  // Kept as an own string, so that setting the new hint cannot alter it before it is restored.
  const std::string previous = TextRenderer::CjkLanguage();
  TextRenderer::SetCjkLanguage(languageCode);
  TextRenderer::Metrics m = TextRenderer::Measure(probe, labelSize);
  TextRenderer::SetCjkLanguage(previous);
  return m;
}

std::vector<LabelFit::Overflow> LabelFit::FindOverflows(
    const Text& style, Vector2 labelSize, std::string_view term,
    const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::vector<Overflow> out;
  for (const std::string& code : LocalizationManager::table().codes()) {
    std::string text = LocalizationManager::GetTranslation(term, code);
    // Parameters go in before the hook, so the hook also sees the inserted values.
    text = LocalizationManager::ApplyTextHook(LocalizationManager::ApplyParameters(text, parameters));
    TextRenderer::Metrics m = Measure(style, labelSize, text, code);
    if (!m.fits) out.push_back({code, std::move(text), m});
  }
  return out;
}
