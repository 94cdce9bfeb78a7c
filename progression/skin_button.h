// One button of the skin screen ("Skins.<id>"): pressing it selects or buys skin id through
// UnlockSkin. Its locked look may carry a label with the skin's price.
#pragma once

#include "platform/core/component.h"

class Text;

class SkinButton : public Component {
 public:
  int id;                    // scene: the skin's index in UnlockSkin::balls
  Text* priceTxt = nullptr;  // scene, may be absent: the price shown on the locked look

  void Awake() override;
  void OnEnable() override;  // shows the price
  // The button's handler.
  void OnClick();
};
