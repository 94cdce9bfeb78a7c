#include "platform/services/localization/localize.h"

#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localization_params.h"
#include "platform/ui/graphic.h"

void Localize::Awake() { LocalizationManager::Register(this); }

Localize::~Localize() { LocalizationManager::Unregister(this); }

void Localize::OnEnable() { OnLocalize(false); }

void Localize::SetTerm(std::string_view newTerm) {
  term.assign(newTerm);  // in place: a term set during play (the perfect-shot caption) allocates nothing
  OnLocalize(true);
}

Text* Localize::Label() const { return target ? target : GetComponent<Text>(); }

void Localize::OnLocalize(bool force) {
  if (term.empty()) return;
  const uint64_t generation = LocalizationManager::languageGeneration();
  if (!force && localized_ && localizedTerm_ == term && localizedGeneration_ == generation) return;
  Text* label = Label();
  if (!label) return;

  std::string text = LocalizationManager::GetTranslation(term);
  if (auto* params = GetComponent<LocalizationParams>())
    text = LocalizationManager::ApplyParameters(text, params->parameters);
  // The package's own steps end here; the game's hook sees the final text.
  text = LocalizationManager::ApplyTextHook(std::move(text));

  label->text = text;
  finalText_ = std::move(text);
  localized_ = true;
  localizedTerm_ = term;
  localizedGeneration_ = generation;
}
