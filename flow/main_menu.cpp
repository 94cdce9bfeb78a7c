/*
 * Folds a column of buttons in and out by giving each LerpUI a new target and letting its Update
 * do the moving. OnShowMenuBtnClick flips menuEnabled at once, before the slides finish, so the
 * next press reverses them.
 */
#include "flow/main_menu.h"

#include "flow/lerp_ui.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"

MainMenu::MainMenu() : wait(0.06f) {}

void MainMenu::Awake() {
  instance = this;
  BindMethod("OnShowMenuBtnClick", [this] { OnShowMenuBtnClick(); });
}

MainMenu::~MainMenu() {
  if (instance == this) instance = nullptr;
}

void MainMenu::OnShowMenuBtnClick() {
  if (menuBtnsLerp.empty()) Log::Warning("MainMenu: menuBtnsLerp is empty; the column has no buttons");
  if (menuEnabled) {
    // The opposite sequence must stop first, or its remaining steps would send buttons back the
    // other way.
    StopSequence("ShowButtons");
    StartSequence(HideButtons(), "HideButtons");
    if (arrowAnim) arrowAnim->Play("MenuArrow_Hide");
    menuEnabled = false;
    if (wholeScreenBtn) wholeScreenBtn->SetActive(true);
  } else {
    StopSequence("HideButtons");
    StartSequence(ShowButtons(), "ShowButtons");
    if (arrowAnim) arrowAnim->Play("MenuArrow_Show");
    menuEnabled = true;
    if (wholeScreenBtn) wholeScreenBtn->SetActive(false);
  }
}

Sequence MainMenu::ShowButtons() {
  for (size_t i = 0; i < menuBtnsLerp.size(); ++i) {
    if (LerpUI* lerp = menuBtnsLerp[i]) {
      // LerpUI switches its object off once home, so it must be on again to move.
      lerp->gameObject().SetActive(true);
      lerp->timer = 0;
      lerp->curTarget = lerp->targetPos;
      lerp->rotTimer = 0;
      lerp->curRot = lerp->targetRot;
    }
    // No wait follows the last button: four buttons start at 0, 0.06, 0.12 and 0.18 s. A null
    // entry still takes its turn.
    if (i + 1 < menuBtnsLerp.size()) co_await wait;
  }
}

Sequence MainMenu::HideButtons() {
  for (size_t i = 0; i < menuBtnsLerp.size(); ++i) {
    // Not activated: a button that is already in stays off; one on its way out turns back and
    // switches itself off when it is home (LerpUI).
    if (LerpUI* lerp = menuBtnsLerp[i]) {
      lerp->timer = 0;
      lerp->curTarget = lerp->initialPos;
      lerp->rotTimer = 0;
      lerp->curRot = lerp->initialRot;
    }
    if (i + 1 < menuBtnsLerp.size()) co_await wait;
  }
}
