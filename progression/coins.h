// The coin balance and the two running counts of collected coins, their label and the pickup
// sound. The balance is saved as "coins" on every change; the coins that the reward bar has not
// yet absorbed are saved as "unusedCoins"; the coins of the current or last game are not saved.
//
// Scene contract: created after UserSaveData, which it reads at creation (the profile known at
// that moment). Before its first frame it registers as a SaveDataChanged responder.
#pragma once

#include "platform/core/component.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioClip;
class AudioSource;
class Text;

class Coins : public Component, public SaveDataChanged {
 public:
  static inline Coins* instance = nullptr;
  static constexpr int kReplayGreyOutCoins = 50;   // from this balance on the replay is greyed
  static constexpr int kBannerCoinStep = 50;       // every multiple shows the unlock banner

  int coinAmount = 0;     // balance
  int sessionsCoins = 0;  // collected, not yet counted into the reward bar
  int lastGameCoins = 0;  // collected in the current or last game

  // Scene.
  Text* coinText = nullptr;
  AudioSource* source = nullptr;
  const AudioClip* coinCollectClip = nullptr;
  Animation* bannerAnim = nullptr;  // clips "ChallengeBannerIn" and "ChallengeBannerOut"

  void Awake() override;
  ~Coins() override;
  void Start() override;
  void OnApplicationQuit() override;  // saves unusedCoins
  // Reloads the balance (and shows it) and the unused coins from the new profile.
  void OnSaveDataChanged() override;

  // A coin pickup (also combo rewards): all three counts grow, both saved, label, sound; the
  // replay greys out from 50 coins; the unlock banner on every multiple of 50.
  void AddCoin(int amount);
  // Adds to all three counts and saves the balance only; no sound, no banner.
  void AddReward(int amount);
  // Spends coins (a skin bought); the caller checks the balance.
  void DecreaseCoins(int amount);
  void LoadUnusedSessionCoins();
  void ResetUnusedSessionsCoins();
  void ResetLastGameCoins() { lastGameCoins = 0; }

  // Timed sequence: the unlock banner in after 0.35 s, out 2.75 s later.
  Sequence EnableBanner();

 private:
  void ShowBalance();

  Wait bannerInWait_{0.35f};
  Wait bannerOutWait_{2.75f};
};
