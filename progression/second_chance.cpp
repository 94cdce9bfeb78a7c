/*
 * Holds a game that is about to end, shows an offer with a countdown, and then either refills and
 * resumes the game or runs the ending it was given. Offer stores that ending and starts Countdown;
 * a button, the last second or a change of game state closes the prompt. The open flag lets only
 * one of these take effect, and the used flag limits the offer to one per game.
 */
#include "progression/second_chance.h"

#include <string>
#include <utility>

#include "blast/ammo.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "progression/hard_mode_prompt.h"
#include "progression/prompt_pause.h"
#include "progression/score.h"
#include "progression/settings.h"

using States = GameState::States;

void SecondChance::Awake() {
  instance = this;
  BindMethod("OnContinueBtnClick", [this] { OnContinueBtnClick(); });
  BindMethod("OnDeclineBtnClick", [this] { OnDeclineBtnClick(); });
}

SecondChance::~SecondChance() {
  if (instance == this) instance = nullptr;
}

void SecondChance::Update() {
  const States state = GameState::curGameState;
  if (state == lastState_) return;
  if (state == States::Game) NewGame();
  // The stored ending is dropped without being run, since the state has already moved on.
  if (open_) {  // the game was left under the prompt: it is over anyway
    StopSequence("Countdown");
    Hide();
    endGame_ = nullptr;
  }
  lastState_ = state;
}

bool SecondChance::Offer(std::function<void()> endGame) {
  if (!isActiveAndEnabled() || used_ || open_ || GameState::curGameState != States::Game) return false;
  if (HardModePrompt::instance && HardModePrompt::instance->isOpen()) return false;
  if (!Score::instance || !Score::instance->CheckSecondChancePercentToHighScore()) return false;
  // Marked when offered, not when accepted, so a declined offer also uses up the game's chance.
  used_ = true;
  open_ = true;
  endGame_ = std::move(endGame);
  Log::Info("Second chance offered");
  PromptPause::Hold();
  GameManager::ActivateCanvasGroup(promptGroup);
  if (promptRaycaster) promptRaycaster->SetEnabled(true);
  if (promptAnim) promptAnim->Play();
  StartSequence(Countdown(), "Countdown");
  return true;
}

Sequence SecondChance::Countdown() {
  // With offerSeconds 3 the label shows 3, 2 and 1 for a second each, then the offer is declined.
  // At 0 or below it is declined without a wait.
  for (int left = offerSeconds; left > 0; --left) {
    if (countdownTxt) countdownTxt->text = std::to_string(left);
    co_await Wait(1.0f);
  }
  if (open_) Decline();  // not OnDeclineBtnClick: this sequence must not stop itself
}

void SecondChance::Hide() {
  open_ = false;
  GameManager::DeactivateCanvasGroup(promptGroup);
  if (promptRaycaster) promptRaycaster->SetEnabled(false);
  PromptPause::ReleaseScreen();
}

void SecondChance::OnContinueBtnClick() {
  if (!open_) return;
  StopSequence("Countdown");
  Hide();
  endGame_ = nullptr;
  Log::Info("Second chance taken");
  if (Settings::instance && Settings::instance->timerModeOn) {
    if (Timer* timer = Timer::instance) {
      // Timer mode gets its time back and the other games their clip, before ContinueGame lets
      // play resume.
      timer->ResetTimer();
      timer->moveHand = true;
    }
  } else if (Ammo::instance) {
    Ammo::instance->ResetAmmo();
  }
  // The sight went away with the last bullet or second: it comes back (Target games only).
  if (GameManager::instance) GameManager::instance->EnableTarget();
  if (Score::instance) Score::instance->ContinueGame();
}

void SecondChance::OnDeclineBtnClick() {
  if (!open_) return;
  StopSequence("Countdown");
  Decline();
}

void SecondChance::Decline() {
  // Hidden before the ending runs, while the state is still Game, so ReleaseScreen can give the
  // touches back.
  Hide();
  Log::Info("Second chance declined");
  // Moved to a local first, so the member is already empty if the ending reaches this component
  // again.
  std::function<void()> endGame = std::move(endGame_);
  endGame_ = nullptr;
  if (endGame) endGame();
}
