// The main menu's own behaviour: the fold-out column of buttons behind the arrow. The column
// comes out one button every 0.06 s (ShowButtons) and goes back the same way (HideButtons); each
// LerpUI slides its button from wherever it is, so pressing the arrow again mid-way turns the
// buttons round. While the column is in, a full-screen button (wholeScreenBtn) brings it back.
// The mode chooser (gameModesAnim, blockRaycasts) is opened and closed by MenuButtons.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Animation;
class LerpUI;

class MainMenu : public Component {
 public:
  static inline MainMenu* instance = nullptr;

  bool menuEnabled;                      // scene: the column is out
  std::vector<LerpUI*> menuBtnsLerp;     // scene: the column, in the order it comes out; not empty
  Animation* arrowAnim = nullptr;        // scene: clips "MenuArrow_Show" and "MenuArrow_Hide"
  GameObject* wholeScreenBtn = nullptr;  // scene: active while the column is in
  Animation* gameModesAnim = nullptr;    // scene: the mode chooser ("GameModesIn", "GameModesOut")
  GameObject* blockRaycasts = nullptr;   // scene: active while the mode chooser is open

  MainMenu();
  void Awake() override;
  ~MainMenu() override;

  // Arrow (and whole-screen button) handler: folds the column out when it is in, in when out.
  void OnShowMenuBtnClick();

  // Timed sequences, started by name on this component.
  Sequence ShowButtons();
  Sequence HideButtons();

 private:
  Wait wait;  // between two buttons of the column
};
