/*
 * Turns pending coins into movement of the reward bar, in three stages. A timed set-up works out
 * the target and saves where the next bar will start, Update then climbs to that target, and the
 * end of the climb either grants a reward or brings in the buttons. When the target passes the
 * maximum, the pending coins are kept until CheckOvershoot deducts the part that filled the bar
 * and starts another count from 0. The set-up reads the slider's present value, so SetSlider has
 * to prepare the bar first.
 */
#include "progression/game_reward.h"

#include <string>

#include "flow/animation_sequence.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"

using States = GameState::States;

namespace {
UserSaveData* Save() { return UserSaveData::userSaveData; }
bool CanUnlockSkin() { return UnlockSkin::instance && UnlockSkin::instance->CanUnlockSkin(); }
}  // namespace

void GameReward::Awake() {
  instance = this;
  BindMethod("SyncWithCoins", [this] { SyncWithCoins(); });
  BindMethod("CheckOvershoot", [this] { CheckOvershoot(); });
}

GameReward::~GameReward() {
  if (instance == this) instance = nullptr;
}

void GameReward::Start() {
  if (Save())
    Save()->AddResponder(this);
  else
    Log::Warning("GameReward: no UserSaveData; the bar's progress cannot be loaded or saved");
  SyncWithCoins();
  SetSlider(false);
}

// A sequence stopped midway does not reach its own last line, so the flag is cleared here;
// otherwise IsCounting would stay true.
void GameReward::OnDisable() { initialising_ = false; }

void GameReward::OnSaveDataChanged() { SyncWithCoins(); }

// --- preparing the bar --------------------------------------------------------------------------

void GameReward::SyncWithCoins() {
  curProgress = Save() ? Save()->coins() : 0;
  if (Coins::instance) {
    Log::Info(Str("CurProgress ", curProgress, " ", Coins::instance->coinAmount));
    curProgress = Coins::instance->coinAmount;
  }
  if (progressText) progressText->text = std::to_string(curProgress);
}

void GameReward::SetSlider(bool updateFromCoints) {
  SyncWithCoins();
  if (rewardSlider) rewardSlider->maxValue = static_cast<float>(maxValue);
  curProgress = Save() ? Save()->currentRewardProgress() : 0;
  // Without a Coins instance this changes nothing and the saved progress stands.
  if (updateFromCoints) UpdateFromCoins();
  ShowValue(curProgress);
}

void GameReward::UpdateFromCoins() {
  if (!Coins::instance) return;
  // With a balance of 20 and 12 coins pending the bar starts at 8, and the count can then climb
  // through those 12.
  curProgress = Coins::instance->coinAmount - Pending();
  previousAmount = curProgress;
}

// --- the count ----------------------------------------------------------------------------------

void GameReward::StartRewardCount(float waitTime) {
  StartSequence(InitialiseRewardSlider(waitTime), "InitialiseRewardSlider");
}

void GameReward::StartRestartCount() {
  ChallengesManager* challenges = ChallengesManager::instance;
  if (challenges && challenges->ChallengeComplete()) {
    challenges->StartSequence(challenges->ChallengeRewardSequence(), "ChallengeRewardSequence");
    return;
  }
  StartRewardCount(0.4f);
}

bool GameReward::IsCounting() const { return sliderActive || initialising_; }

Sequence GameReward::InitialiseRewardSlider(float waitTime) {
  // Set before the first wait and cleared only after sliderActive is set, so IsCounting has no gap
  // between set-up and count.
  initialising_ = true;
  if (source) source->pitch = 1;
  co_await Wait(waitTime);
  if (CanUnlockSkin()) {
    previousAmount = curProgress;
    const int barValue = rewardSlider ? static_cast<int>(rewardSlider->value()) : curProgress;
    // With a maximum of 25, a bar at 10 and 8 pending, the target is 18: the pending count is
    // emptied and 18 is saved. With 20 pending the target is 30: 5 is saved as the next start and
    // the 20 stay pending. A target of exactly 25 takes the second branch and leaves 0.
    targetValue = Pending() + barValue;
    if (targetValue < maxValue) {
      curProgress = targetValue;
      ResetPending();
    } else {
      curProgress = targetValue - maxValue;  // the rest waits in the pending count for CheckOvershoot
    }
    if (Save()) Save()->SetCurrentRewardProgress(curProgress);
    co_await startWait_;
    rewardTimer = 0;
    sliderActive = true;
  } else {
    getReward = false;
    curProgress = maxValue;
    if (Save()) Save()->SetCurrentRewardProgress(curProgress);
    ShowValue(maxValue);
    co_await startWait_;
    EnableButtons();
  }
  initialising_ = false;
}

void GameReward::Update() {
  if (!sliderActive) return;
  if (!rewardSlider) {
    Log::Warning("GameReward: no slider to count into; the count ends");
    sliderActive = false;
    EnableButtons();
    return;
  }
  rewardTimer += Time::deltaTime;
  if (rewardTimer >= kStepTime) {
    if (source) {
      source->pitch += kPitchStep;
      source->PlayOneShot(progressBarClip);
    }
    rewardSlider->SetValue(rewardSlider->value() + 1);
    if (progressText) progressText->text = std::to_string(static_cast<int>(rewardSlider->value()));
    // Reset to 0 instead of reduced by kStepTime, so a long frame adds one unit and no burst of
    // ticks follows it.
    rewardTimer = 0;
  }
  // Checked every frame, not just after a step: with nothing pending the target equals the bar's
  // value and the count ends without a tick.
  const float value = rewardSlider->value();
  if (value >= static_cast<float>(maxValue)) {
    // The maximum comes first: a count that ends exactly on it still grants the reward.
    if (source) {
      source->pitch = 1;
      source->PlayOneShot(rewardClip);
    }
    getReward = true;
    GameManager* gm = GameManager::instance;
    // On the skin screen the player can act at once, so its raycaster is enabled; from the restart
    // screen the move to the skin screen comes first. The button entries wait for a count that
    // ends below the maximum.
    if (GameState::curGameState == States::SelectSkin && gm && gm->selectSkinRaycaster)
      gm->selectSkinRaycaster->SetEnabled(true);
    else if (GameState::curGameState == States::Restart)
      StartSequence(WaitForReward(), "WaitForReward");
    sliderActive = false;
  } else if (value >= static_cast<float>(targetValue)) {
    getReward = false;
    EnableButtons();
    sliderActive = false;
  }
}

Sequence GameReward::WaitForReward() {
  co_await Wait(0.5f);
  if (GameManager* gm = GameManager::instance) gm->StartSequence(gm->GameStateTransition(States::SelectSkin));
}

void GameReward::CheckOvershoot() {
  if (targetValue >= maxValue) {
    int start = previousAmount;
    // Happens when the remainder was itself a full bar or more. With a maximum of 25, a bar at 0
    // and 60 pending, the first pass leaves 35 pending and a start of 35. The second really began
    // at an empty bar, so start becomes 0 and the full 25 comes off, leaving 10.
    if (previousAmount >= maxValue) {
      start = 0;
      previousAmount = 0;
    }
    // The part of the skin's price that the bar had not shown yet comes off the pending count.
    AddToPending(start - maxValue);
    ShowValue(0);
  }
  StartRewardCount(0);
}

void GameReward::EnableButtons() {
  // Cleared only when the counting is over. A full bar keeps the flag, so CheckOvershoot deducts
  // from the same count that filled it.
  doubleCoinsActive = false;
  AnimationSequence* entries = AnimationSequence::instance;
  if (GameState::curGameState == States::SelectSkin) {
    GameManager* gm = GameManager::instance;
    if (gm && gm->selectSkinRaycaster) gm->selectSkinRaycaster->SetEnabled(true);
    if (entries) entries->StartSequence(entries->PlaySequence(selectSkinBtnAnims));
  } else if (GameState::curGameState == States::Restart) {
    if (entries) entries->StartSequence(entries->PlaySequence(restartBtnAnims));
  }
}

// --- helpers ------------------------------------------------------------------------------------

int GameReward::Pending() const {
  const Coins* coins = Coins::instance;
  if (!coins) return 0;
  return doubleCoinsActive ? coins->lastGameCoins : coins->sessionsCoins;
}

void GameReward::ResetPending() {
  Coins* coins = Coins::instance;
  if (!coins) return;
  if (doubleCoinsActive)
    coins->ResetLastGameCoins();
  else
    coins->ResetUnusedSessionsCoins();
}

void GameReward::AddToPending(int amount) {
  Coins* coins = Coins::instance;
  if (!coins) return;
  (doubleCoinsActive ? coins->lastGameCoins : coins->sessionsCoins) += amount;
}

void GameReward::ShowValue(int value) {
  if (rewardSlider) rewardSlider->SetValue(static_cast<float>(value));
  if (progressText) progressText->text = std::to_string(value);
}

int GameReward::RewardValue() const { return rewardSlider ? static_cast<int>(rewardSlider->value()) : curProgress; }
