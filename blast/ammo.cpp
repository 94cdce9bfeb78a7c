/*
 * Keeps the bullet count and the slot images in step: the count changes first, then the slots are
 * set from it. Each slot's sprite also records what was shown before, so the pop and refill
 * animations start only on slots that change. isWarning and overtime stay set until ResetAmmo
 * clears them.
 */
#include "blast/ammo.h"

#include <algorithm>

#include "flow/game_mode.h"
#include "platform/anim/animation.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "target/target_controller.h"

namespace {
constexpr size_t kWarningSlots = 3;  // the slots nearest the start of the clip pulse
}

void Ammo::Awake() { instance = this; }

Ammo::~Ammo() {
  if (instance == this) instance = nullptr;
}

// ResetAmmo and UpdateAmmoCount also set filled_, so a call to either before Start keeps its
// count.
void Ammo::Start() {
  // The full clip of creation: maxAmmo is a scene value, only known once the scene is built.
  if (!filled_) ammoCount = maxAmmo;
  filled_ = true;
}

void Ammo::PlaySlot(size_t slot, const char* clip) {
  if (slot < ammoSlotAnims.size() && ammoSlotAnims[slot]) ammoSlotAnims[slot]->Play(clip);
}

void Ammo::RestSlot(size_t slot) {
  if (slot < ammoSlotAnims.size() && ammoSlotAnims[slot]) ammoSlotAnims[slot]->Stop();
  if (slot < warningAnimTransform.size() && warningAnimTransform[slot])
    warningAnimTransform[slot]->transform().localScale = {0.4f, 0.4f, 1};
}

void Ammo::ResetAmmo() {
  filled_ = true;
  ammoCount = maxAmmo;
  for (size_t i = 0; i < ammoSlots.size(); ++i) {
    if (!ammoSlots[i]) continue;
    // The old sprite must be compared before it is overwritten. With 3 of 5 bullets left, only
    // slots 3 and 4 play the refill.
    if (ammoSlots[i]->sprite != shell) PlaySlot(i, "AmmoSlotRefill");
    ammoSlots[i]->sprite = shell;
  }
  if (isWarning)
    for (size_t i = 0; i < std::min(kWarningSlots, ammoSlots.size()); ++i)
      if (ammoSlots[i] && ammoSlots[i]->sprite == shell) RestSlot(i);
  overtime = false;
  isWarning = false;
}

void Ammo::UpdateAmmoCount() {
  filled_ = true;
  if (ammoCount - 1 >= 0) --ammoCount;
  for (size_t i = 0; i < ammoSlots.size(); ++i) {
    Image* slot = ammoSlots[i];
    if (!slot) continue;
    if (static_cast<int>(i) >= ammoCount) {
      if (slot->sprite != emptyShell) {
        // Once the warning runs, the slot being emptied is one of those pulsing, so its pulse is
        // stopped instead of a pop being played.
        if (isWarning)
          RestSlot(i);
        else
          PlaySlot(i, "AmmoSlotPop");
      }
      slot->sprite = emptyShell;
    } else {
      slot->sprite = shell;
    }
  }
  if (ammoCount <= 0) {
    if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
      if (TargetController::instance) TargetController::instance->DisableTarget();
    }
    overtime = true;
  }
  // Checked after the slots are set: going from 4 bullets to 3, slot 3 still pops, and then the
  // pulse starts, once per clip.
  if (ammoCount <= 3 && !isWarning) {
    for (size_t i = 0; i < kWarningSlots; ++i) PlaySlot(i, "AmmoSlotWarning");
    isWarning = true;
  }
}
