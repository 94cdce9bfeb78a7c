// A localized label: fills the Text on its object (or `target`) with its term's text in the
// current language. The localize step, in order: the term's translation (LocalizationManager),
// the named parameters of a LocalizationParams on the same object, then the text hook (the
// game's Thai and Hindi adjustments), and the result is written into the label.
//
// A label localizes when it is switched on (if the language changed since its last text), when
// its term changes, when its parameters change and whenever the manager localizes everything.
// An empty term leaves the label's text as the scene wrote it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"

class Text;

class Localize : public Component {
 public:
  std::string term;        // scene: the term key, e.g. "Menu/Play"
  Text* target = nullptr;  // scene: the label; nullptr means the Text on this object

  void Awake() override;
  void OnEnable() override;
  ~Localize() override;

  // Sets the term and localizes at once.
  void SetTerm(std::string_view newTerm);
  // The localize step. Without `force` it does nothing when the term and the language are the
  // ones of the last run.
  void OnLocalize(bool force = false);
  // The text last written into the label ("" before the first localization).
  const std::string& finalText() const { return finalText_; }

 private:
  Text* Label() const;
  std::string localizedTerm_;
  uint64_t localizedGeneration_ = 0;
  bool localized_ = false;
  std::string finalText_;
};
