/*
 * Polls the game state every frame and drives the Blast tip with two flags: firstMessage means the
 * first wait has yet to start, timeToShow that a touch may play the tip. Each wait is an Invoke
 * that ends in TimeToShow.
 */
#include "flow/tutorial_manager.h"

#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

void TutorialManager::Awake() {
  BindMethod("TimeToShow", [this] { TimeToShow(); });
  BindMethod("ResetTutorial", [this] { ResetTutorial(); });
}

void TutorialManager::Update() {
  if (GameState::curGameState != GameState::States::Tutorial) return;
  // The Target tutorial returns before the flags are looked at, so it neither starts a wait nor
  // uses one up.
  if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
    SetTipActive(false);
    SetTargetTextActive(true);
    return;
  }
  SetTargetTextActive(false);
  SetTipActive(true);
  if (firstMessage && gameObject().activeInHierarchy()) {
    timeToShow = false;
    firstMessage = false;
    Log::Info("First Show");
    Invoke("TimeToShow", kTipInterval);
  }
  if (timeToShow && (Input::touchCount() > 0 || Input::GetMouseButtonDown(0))) {
    // Cleared before the new wait, so touches during it do nothing: a tip at 7 s allows the next
    // from 12 s.
    timeToShow = false;
    if (tutorialBulletAnimator) tutorialBulletAnimator->SetTrigger("Show");
    Invoke("TimeToShow", kTipInterval);
  }
}

void TutorialManager::ResetTutorial() {
  if (tutorialBulletAnimator) tutorialBulletAnimator->SetTrigger("Reset");
  timeToShow = false;
  firstMessage = true;
  SetTipActive(false);
  SetTargetTextActive(false);
}

void TutorialManager::TimeToShow() { timeToShow = true; }

void TutorialManager::SetTipActive(bool on) {
  if (tutorialBulletAnimator) tutorialBulletAnimator->gameObject().SetActive(on);
}

void TutorialManager::SetTargetTextActive(bool on) {
  if (tutorialTargetText) tutorialTargetText->SetActive(on);
}
