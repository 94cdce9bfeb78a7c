// The reward bar of the restart and skin screens. It counts the newly collected coins into the
// bar one unit at a time with a rising tick; when the bar reaches maxValue (the price of one
// skin) a skin unlock is owed (getReward) and, from the restart screen, the skin screen opens
// 0.5 s later, where UnlockSkin spends it. The screens lend the bar their slider and text by
// writing rewardSlider and progressText before calling SetSlider.
//
// Scene contract: on an object that stays active (the count runs in Update), created after
// UserSaveData and Coins. Before its first frame it registers as a SaveDataChanged responder,
// syncs with the coins and prepares the bar (SetSlider(false)).
//
// "Pending" below is the count the bar has not absorbed yet: Coins::lastGameCoins while
// doubleCoinsActive, else Coins::sessionsCoins.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioClip;
class AudioSource;
class Slider;
class Text;

class GameReward : public Component, public SaveDataChanged {
 public:
  static inline GameReward* instance = nullptr;
  static constexpr float kStepTime = 0.075f;  // least time between two units of the count
  static constexpr float kPitchStep = 0.05f;  // the tick rises by this much per unit

  Slider* rewardSlider = nullptr;              // the bar in use (the restart or the skin screen's)
  Text* progressText = nullptr;                // its number
  int maxValue = 25;                           // bar maximum = price of one skin; the scene may set another
  int targetValue = 0;                         // where the current count climbs to
  int curProgress = 0;                         // where the bar starts next time; saved as currentRewardProgress
  int previousAmount = 0;                      // where the current count started
  bool sliderActive = false;                   // the count runs
  bool getReward = false;                      // the bar reached maxValue: a skin unlock is owed
  bool doubleCoinsActive = false;              // scene: count the last game's coins instead of the session's
  float rewardTimer = 0;                       // seconds since the count's last unit
  AudioSource* source = nullptr;               // scene
  const AudioClip* progressBarClip = nullptr;  // scene: the tick of one unit
  const AudioClip* rewardClip = nullptr;       // scene: the bar is full
  std::vector<Animation*> restartBtnAnims;     // scene: the restart screen's button entries
  std::vector<Animation*> selectSkinBtnAnims;  // scene: the skin screen's button entries

  void Awake() override;
  ~GameReward() override;
  void Start() override;
  // The count: one unit per kStepTime at most; ends at maxValue (reward) or at targetValue.
  void Update() override;
  void OnDisable() override;          // a stopped set-up is no longer under way
  void OnSaveDataChanged() override;  // SyncWithCoins

  // curProgress (and the text) from the balance: the saved coins, or Coins::coinAmount (with a
  // log line "CurProgress <saved> <balance>") when the coins exist.
  void SyncWithCoins();
  // Prepares the bar without animation: its maximum, and its value from the saved progress or,
  // with updateFromCoints, from the balance before the pending coins.
  void SetSlider(bool updateFromCoints);
  // curProgress = balance - pending; previousAmount likewise.
  void UpdateFromCoins();
  // Sets up a count after waitTime and starts it (timed sequence, "InitialiseRewardSlider").
  // With every skin unlocked the bar fills at once and the buttons come in instead.
  Sequence InitialiseRewardSlider(float waitTime);
  // After a purchase with the owed reward (UnlockSkin has spent maxValue and cleared getReward):
  // recounts the coins left over into the next bar from 0.
  void CheckOvershoot();
  // 0.5 s after the bar filled on the restart screen: the skin screen.
  Sequence WaitForReward();

  // Starts InitialiseRewardSlider(waitTime) on this component by its name.
  void StartRewardCount(float waitTime);
  // The restart screen's count (GameManager::EnableRestartMenu): a completed challenge is
  // celebrated first and its celebration starts the count (ChallengesManager::
  // ChallengeRewardSequence); otherwise the count starts after 0.4 s.
  void StartRestartCount();
  // The count is being set up or runs (the bar is not at rest).
  bool IsCounting() const;

  // Automation: the bar's value (its slider's, or curProgress without one).
  int RewardValue() const;

 private:
  int Pending() const;
  void ResetPending();
  void AddToPending(int amount);
  void ShowValue(int value);
  void EnableButtons();

  Wait startWait_{0.1f};
  bool initialising_ = false;
};
