// The words over a perfect basket: RandomText picks one of the hashtags' terms for the caption.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Text;

class PerfectShotText : public Component {
 public:
  static inline PerfectShotText* instance = nullptr;

  Text* perfectTxt = nullptr;         // scene: the caption
  std::vector<std::string> hashtags;  // scene: localization terms

  void Awake() override;
  ~PerfectShotText() override;

  // Gives the caption a term of hashtags chosen uniformly at random (nothing when empty).
  void RandomText();
  // The term last given to the caption ("" before the first).
  const std::string& term() const { return term_; }

 private:
  std::string term_;
};
