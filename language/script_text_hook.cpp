/*
 * Runs the text through up to two adjusters in turn, the second seeing the output of the first;
 * text that neither check recognises is returned unchanged.
 */
#include "language/script_text_hook.h"

#include "language/hindi_font_adjuster.h"
#include "language/thai_font_adjuster.h"
#include "platform/services/localization/localization_manager.h"

std::string ScriptTextHook::Apply(std::string text) {
  if (ThaiFontAdjuster::IsThaiString(text)) text = ThaiFontAdjuster::Adjust(text);
  if (HindiFontAdjuster::IsHindiString(text) && HindiFontAdjuster::instance)
    text = HindiFontAdjuster::instance->Adjust(text);
  return text;
}

void ScriptTextHook::Install() { LocalizationManager::SetTextHook(&ScriptTextHook::Apply); }
