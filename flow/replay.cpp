/*
 * Restarts the current game by resetting each gameplay singleton in turn, and switches the replay
 * and home buttons between usable and faded. The coin limit is tested at the press, because
 * EnableReplayBtn does not look at the balance. All button switching ends in SetButton.
 */
#include "flow/replay.h"

#include "blast/ammo.h"
#include "blast/net_spawner.h"
#include "blast/pickup_spawner.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_manager.h"
#include "platform/ui/graphic.h"
#include "progression/coins.h"
#include "progression/hard_mode_prompt.h"
#include "progression/score.h"
#include "progression/second_chance.h"

namespace {
// The touch area and the icon are handled separately, so a button lacking one still gets the other
// updated.
void SetButton(Image* area, Image* icon, bool on, const Color& faded) {
  if (area) area->raycastTarget = on;
  if (icon) icon->color = on ? Color::white() : faded;
}
}  // namespace

void Replay::Awake() {
  instance = this;
  BindMethod("OnReplayBtnClick", [this] { OnReplayBtnClick(); });
}

Replay::~Replay() {
  if (instance == this) instance = nullptr;
}

void Replay::OnReplayBtnClick() {
  // With 49 coins the game resets; with 50 the button fades and the game runs on. Without a Coins
  // instance there is no limit.
  if (Coins::instance && Coins::instance->coinAmount >= kMaxReplayCoins) {
    DisableReplayBtn();
    return;
  }
  ResetGame();
}

// Does not check coins itself, so a direct caller bypasses the limit. Systems that are absent are
// skipped.
void Replay::ResetGame() {
  if (Ammo::instance) Ammo::instance->ResetAmmo();
  if (Score::instance) Score::instance->ResetScore();
  if (GameManager::instance) GameManager::instance->EnableTarget();
  if (PickupSpawner::instance) PickupSpawner::instance->DisableAllPickups();
  if (NetSpawner::instance) NetSpawner::instance->StopPowerUp();
  if (UnlimitedBulletsTimer::instance) UnlimitedBulletsTimer::instance->StopPowerUp();
  // A restarted game may earn its own suggestion and second chance.
  if (HardModePrompt::instance) HardModePrompt::instance->NewGame();
  if (SecondChance::instance) SecondChance::instance->NewGame();
}

// Caption and outline are tinted here because SetButton only knows the area and icon.
void Replay::EnableReplayBtn() {
  if (replayTxt) replayTxt->color = Color::white();
  if (txtOutline) txtOutline->effectColor = Color::white();
  SetButton(replayBtn, replayIcon, true, fadedColour);
}

void Replay::DisableReplayBtn() {
  if (replayTxt) replayTxt->color = fadedColour;
  if (txtOutline) txtOutline->effectColor = fadedColour;
  SetButton(replayBtn, replayIcon, false, fadedColour);
}

void Replay::EnableGameHomeBtn() { SetButton(homeBtn, homeIcon, true, fadedColour); }
void Replay::DisableGameHomeBtn() { SetButton(homeBtn, homeIcon, false, fadedColour); }

void Replay::EnableGameButtons() {
  EnableReplayBtn();
  EnableGameHomeBtn();
}

void Replay::DisableGameButtons() {
  DisableReplayBtn();
  DisableGameHomeBtn();
}
