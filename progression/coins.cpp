/*
 * Carries coin changes through the counts, then the save, then the label. Gains raise the three
 * counts together. Spending lowers the balance alone, because GameReward settles the session count
 * itself when a full bar is paid for. A profile change reloads the balance and the session count
 * but leaves the last game's count as it is.
 */
#include "progression/coins.h"

#include <string>

#include "flow/replay.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"

namespace {
constexpr float kCoinVolumeScale = 0.5f;
UserSaveData* Save() { return UserSaveData::userSaveData; }
}  // namespace

void Coins::Awake() {
  instance = this;
  // The save store exists already (creation order), so the balance shows from the first frame.
  if (Save()) {
    coinAmount = Save()->coins();
    sessionsCoins = Save()->unusedCoins();
  } else {
    Log::Warning("Coins: no UserSaveData; the coins cannot be loaded or saved");
  }
  ShowBalance();
}

Coins::~Coins() {
  if (instance == this) instance = nullptr;
}

void Coins::Start() {
  if (Save()) Save()->AddResponder(this);
  ShowBalance();  // the scene wires coinText after creation
}

void Coins::OnApplicationQuit() {
  if (Save()) Save()->SetUnusedCoins(sessionsCoins);
}

void Coins::OnSaveDataChanged() {
  if (!Save()) return;
  coinAmount = Save()->coins();
  ShowBalance();
  sessionsCoins = Save()->unusedCoins();
}

void Coins::AddCoin(int amount) {
  coinAmount += amount;
  sessionsCoins += amount;
  lastGameCoins += amount;
  if (Save()) {
    Save()->SetCoins(coinAmount);
    Save()->SetUnusedCoins(sessionsCoins);
  }
  ShowBalance();
  if (source) source->PlayOneShot(coinCollectClip, kCoinVolumeScale);
  if (coinAmount >= kReplayGreyOutCoins && Replay::instance) Replay::instance->DisableReplayBtn();
  // A balance of 0 also divides evenly by 50, so the first test keeps it from counting as a
  // multiple. Going from 49 to 50 shows the banner, provided UnlockSkin still allows an unlock.
  if (coinAmount > 0 && coinAmount % kBannerCoinStep == 0 && UnlockSkin::instance &&
      UnlockSkin::instance->CanUnlockSkin())
    StartSequence(EnableBanner(), "EnableBanner");
}

// The raised session count stays in memory here; a later AddCoin or OnApplicationQuit writes it to
// the save.
void Coins::AddReward(int amount) {
  coinAmount += amount;
  sessionsCoins += amount;
  lastGameCoins += amount;
  if (Save()) Save()->SetCoins(coinAmount);
  ShowBalance();
}

void Coins::DecreaseCoins(int amount) {
  coinAmount -= amount;
  if (Save()) Save()->SetCoins(coinAmount);
  ShowBalance();
}

// Replaces the count in memory with the saved one, so gains not yet written with SetUnusedCoins
// are dropped.
void Coins::LoadUnusedSessionCoins() {
  if (Save()) sessionsCoins = Save()->unusedCoins();
}

void Coins::ResetUnusedSessionsCoins() {
  sessionsCoins = 0;
  if (Save()) Save()->SetUnusedCoins(0);
}

Sequence Coins::EnableBanner() {
  co_await bannerInWait_;
  if (bannerAnim) bannerAnim->Play("ChallengeBannerIn");
  co_await bannerOutWait_;
  if (bannerAnim) bannerAnim->Play("ChallengeBannerOut");
}

void Coins::ShowBalance() {
  if (coinText) coinText->text = std::to_string(coinAmount);
}
