// The clip of bullets shown on the game screen. Every shot without timer mode or unlimited
// bullets empties one slot; a basket or a reload pickup refills the clip. Three or fewer bullets
// left start the warning pulse on the first three slots; the last bullet sets overtime, and the
// next landing on the floor ends the game.
//
// ammoSlots, ammoSlotAnims and warningAnimTransform are parallel (scene); the slot animations
// have the clips "AmmoSlotRefill", "AmmoSlotPop" and "AmmoSlotWarning".
#pragma once

#include <vector>

#include "platform/core/component.h"

class Animation;
class Image;
class RectTransform;
class Sprite;

class Ammo : public Component {
 public:
  static inline Ammo* instance = nullptr;

  std::vector<Image*> ammoSlots;              // scene: one per bullet, index 0 first
  std::vector<Animation*> ammoSlotAnims;      // scene: same order
  const Sprite* shell = nullptr;              // scene: a loaded slot
  const Sprite* emptyShell = nullptr;         // scene: an empty slot
  int ammoCount = 0;                          // bullets left, 0..maxAmmo
  int maxAmmo;                                // scene: clip size = number of slots
  bool overtime = false;                      // the clip ran empty in this game
  bool isWarning = false;                     // the low-ammunition pulse runs
  std::vector<RectTransform*> warningAnimTransform;  // scene: what the pulse scales

  void Awake() override;
  ~Ammo() override;
  void Start() override;

  // A full clip; clears the warning and overtime.
  void ResetAmmo();
  // One bullet used (never below 0); overtime once the clip is empty.
  void UpdateAmmoCount();

 private:
  void PlaySlot(size_t slot, const char* clip);
  void RestSlot(size_t slot);  // stops the slot's animation at the warning's rest scale

  bool filled_ = false;  // the clip has been filled or used since creation
};
