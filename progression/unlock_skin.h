// The ball skins: the list, the per-profile unlock flags and the selected skin, the locked and
// unlocked looks of the skin buttons, and the current skin's ball behaviour for the gameplay
// (sprite, speed cap, bounce sound and its volume). Skin 0 is free; every other skin is bought
// on the skin screen for the reward bar's price (GameReward::maxValue).
//
// Scene contract: created after UserSaveData (and after GameReward and Coins, whose values a
// purchase reads). Before its first frame it registers as a SaveDataChanged responder and
// initialises the skins. Saved per profile: curSkin and one flag per skin
// ("skinUnlockedKey" + the index in decimal; 1 unlocked, 0 locked).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioClip;
class AudioSource;
class ParticleSystem;
class Sprite;
class Transform;

// One skin (values from the scene). Its identity is its index in UnlockSkin::balls.
struct Ball {
  const Sprite* skin = nullptr;       // the ball's picture
  float maxVelocity = 0;              // the ball's speed cap while this skin is worn
  const AudioClip* bounce = nullptr;  // the ball's bounce sound
  float bounceVolume = 1;             // its volume
};

class UnlockSkin : public Component, public SaveDataChanged {
 public:
  static inline UnlockSkin* instance = nullptr;

  std::vector<Ball> balls;                     // scene: every skin; index 0 is the free one
  std::vector<const Sprite*> unlockableSkins;  // the locked skins of the profile, in index order
  std::vector<GameObject*> unlockedBalls;      // scene: each button's unlocked look
  std::vector<GameObject*> lockedBalls;        // scene: each button's locked look
  std::vector<Vector3> ballTransforms;         // scene: each button's local position
  Transform* selectionIndicator = nullptr;     // scene: moved onto the selected skin's button
  ParticleSystem* confetti = nullptr;          // scene: purchase celebration
  AudioSource* source = nullptr;               // scene
  const AudioClip* cheer = nullptr;            // scene
  Animation* selectBallTxtAnim = nullptr;      // scene, may be absent: the "choose a ball" hint

  void Awake() override;
  ~UnlockSkin() override;
  void Start() override;
  // The owed reward, if any, is claimed: the lowest locked skin is unlocked and selected and its
  // price comes off the balance (no analytics, no celebration).
  void OnApplicationQuit() override;
  void OnSaveDataChanged() override;

  // The current skin, read afresh from the saved curSkin (a missing value becomes 0 and is saved;
  // one outside the list is taken as 0, with a warning). The gameplay calls these whenever its
  // ball is enabled, so a new selection takes effect with the next ball.
  const Sprite* GetCurSkin();
  float GetMaxVelocity();
  const AudioClip* GetBounceAudioClip();
  float GetBounceVolume();

  // True while some skin's flag reads 0 (a missing flag reads 0 and is saved).
  bool CanUnlockSkin();
  // Handler of skin button id: selects an unlocked skin; buys a locked one when the balance
  // covers the price (else nothing happens).
  void SelectSkin(int id);
  // The looks of every button from the saved flags; rebuilds unlockableSkins.
  void InitialiseSkins();
  // Unlocks every locked skin without spending coins or changing the selection.
  void UnlockAllSkins();
  // Timed sequence: 0.55 s, then the hint's default clip (when there is a hint).
  Sequence EnableSelectBallTxt();

  // The price of a skin: the reward bar's maximum (25 without a reward bar).
  int Price(int id) const;
  // Automation and tests: the selected skin and the skins whose flag reads 1, in index order.
  int curSkinIndex() const { return curSkinID; }
  std::vector<int> UnlockedSkins() const;

 private:
  const Ball* CurBall();
  void UpdateCurSkin(int id);
  void ShowLook(int id, bool unlocked);
  void PlaceIndicator();
  void RemoveUnlockable(const Sprite* sprite);
  // Takes the first locked skin off unlockableSkins and unlocks it (flag and look); its index
  // (the first skin with that sprite, 0 if none).
  int UnlockFirstUnlockable();
  bool ValidId(int id) const { return id >= 0 && id < static_cast<int>(balls.size()); }
  static std::string Name(int id) { return std::to_string(id); }

  int curSkinID = 0;
};
