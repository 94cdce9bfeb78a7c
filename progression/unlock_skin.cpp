/*
 * Keeps the saved skin flags, the list of locked sprites and the button looks in step. A profile
 * change arrives through OnSaveDataChanged, which settles curSkinID and then lets InitialiseSkins
 * rebuild the rest. A purchase, UnlockAllSkins and the reward claimed at quit each write a flag,
 * take a sprite off unlockableSkins and switch a look, so they need no full rebuild. The gameplay
 * getters all go through CurBall, which reads the saved selection again on each call.
 */
#include "progression/unlock_skin.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "flow/screen_flash.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "progression/analytics_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/user_save_data.h"

namespace {
constexpr int kDefaultPrice = 25;  // GameReward's own maximum, for a scene without a reward bar
constexpr float kCheerVolumeScale = 1.5f;
// Fetched on each call, not kept, because UserSaveData clears the pointer in its destructor;
// callers test for null.
UserSaveData* Save() { return UserSaveData::userSaveData; }
}  // namespace

void UnlockSkin::Awake() {
  instance = this;
  BindMethod("UnlockAllSkins", [this] { UnlockAllSkins(); });
  BindMethod("EnableSelectBallTxt", [this] { StartSequence(EnableSelectBallTxt(), "EnableSelectBallTxt"); });
}

UnlockSkin::~UnlockSkin() {
  // Another UnlockSkin may have taken over instance in its own Awake; that one must stay
  // registered.
  if (instance == this) instance = nullptr;
}

void UnlockSkin::Start() {
  if (!Save()) {
    Log::Warning("UnlockSkin: no UserSaveData; the skins cannot be loaded or saved");
    return;
  }
  // Registering only brings later changes, so the profile already active is loaded by the direct
  // call that follows.
  Save()->AddResponder(this);
  OnSaveDataChanged();
}

void UnlockSkin::OnSaveDataChanged() {
  if (!Save()) return;
  curSkinID = Save()->curSkin();
  // The fallback changes curSkinID only. With 5 skins and a saved 7, skin 0 is worn while the
  // store still holds 7.
  if (!ValidId(curSkinID)) {
    Log::Warning(Str("UnlockSkin: the saved skin ", curSkinID, " is not in the list; skin 0 is worn"));
    curSkinID = 0;
  }
  InitialiseSkins();
}

// --- the current skin ---------------------------------------------------------------------------

const Ball* UnlockSkin::CurBall() {
  // Tested first because the fallback below indexes balls[0], which an empty list does not have.
  if (balls.empty()) {
    Log::Warning("UnlockSkin: the scene gave no skins");
    return nullptr;
  }
  int id = Save() ? Save()->curSkin() : curSkinID;
  if (!ValidId(id)) {
    Log::Warning(Str("UnlockSkin: the saved skin ", id, " is not in the list; skin 0 is worn"));
    id = 0;
  }
  curSkinID = id;
  return &balls[static_cast<size_t>(id)];
}

const Sprite* UnlockSkin::GetCurSkin() {
  const Ball* b = CurBall();
  return b ? b->skin : nullptr;
}

float UnlockSkin::GetMaxVelocity() {
  const Ball* b = CurBall();
  return b ? b->maxVelocity : 0;
}

const AudioClip* UnlockSkin::GetBounceAudioClip() {
  const Ball* b = CurBall();
  return b ? b->bounce : nullptr;
}

float UnlockSkin::GetBounceVolume() {
  const Ball* b = CurBall();
  return b ? b->bounceVolume : 1;
}

// The id is ignored, so all skins cost the same. OnApplicationQuit relies on this: it asks for
// Price(0) before it knows which skin it will unlock.
int UnlockSkin::Price(int) const { return GameReward::instance ? GameReward::instance->maxValue : kDefaultPrice; }

// --- flags and looks ----------------------------------------------------------------------------

bool UnlockSkin::CanUnlockSkin() {
  if (!Save()) return false;
  for (int i = 0; i < static_cast<int>(balls.size()); ++i)
    if (Save()->skinUnlocked(Name(i), 0) == 0) return true;
  return false;
}

void UnlockSkin::InitialiseSkins() {
  if (!Save()) return;
  // Rebuilt from the flags each time, so that it holds exactly the active profile's locked skins.
  unlockableSkins.clear();
  PlaceIndicator();
  // Must come before the loop, which would store 0 for a missing flag and so leave the free skin
  // locked.
  if (!Save()->hasSkinUnlocked(Name(0))) {
    Save()->setSkinUnlocked(Name(0), 1);  // skin 0 is free
    ShowLook(0, true);
  }
  for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
    const std::string name = Name(i);
    if (!Save()->hasSkinUnlocked(name)) Save()->setSkinUnlocked(name, 0);
    const int flag = Save()->skinUnlocked(name, 0);
    // A flag other than 0 or 1 leaves the look as it was and keeps the skin out of
    // unlockableSkins.
    if (flag == 1) {
      ShowLook(i, true);
    } else if (flag == 0) {
      unlockableSkins.push_back(balls[static_cast<size_t>(i)].skin);
      ShowLook(i, false);
    }
  }
}

void UnlockSkin::ShowLook(int id, bool unlocked) {
  const size_t i = static_cast<size_t>(id);
  // The two look lists may be shorter than balls or hold null entries, so each is checked on its
  // own.
  if (i < unlockedBalls.size() && unlockedBalls[i]) unlockedBalls[i]->SetActive(unlocked);
  if (i < lockedBalls.size() && lockedBalls[i]) lockedBalls[i]->SetActive(!unlocked);
}

void UnlockSkin::PlaceIndicator() {
  const size_t i = static_cast<size_t>(curSkinID);
  if (selectionIndicator && curSkinID >= 0 && i < ballTransforms.size())
    selectionIndicator->localPosition = ballTransforms[i];
}

// Saves id unchecked, so callers pass a valid index. PlaceIndicator comes last because it reads
// curSkinID.
void UnlockSkin::UpdateCurSkin(int id) {
  curSkinID = id;
  if (Save()) Save()->SetCurSkin(id);
  PlaceIndicator();
}

void UnlockSkin::RemoveUnlockable(const Sprite* sprite) {
  auto it = std::find(unlockableSkins.begin(), unlockableSkins.end(), sprite);
  if (it != unlockableSkins.end()) unlockableSkins.erase(it);
}

std::vector<int> UnlockSkin::UnlockedSkins() const {
  std::vector<int> out;
  if (!Save()) return out;
  // hasSkinUnlocked is asked first because skinUnlocked would store a default for a missing flag;
  // this way the query writes nothing.
  for (int i = 0; i < static_cast<int>(balls.size()); ++i)
    if (Save()->hasSkinUnlocked(Name(i)) && Save()->skinUnlocked(Name(i), 0) == 1) out.push_back(i);
  return out;
}

// --- buying and selecting -----------------------------------------------------------------------

void UnlockSkin::SelectSkin(int id) {
  if (!ValidId(id)) {
    Log::Warning(Str("UnlockSkin: skin button ", id, " has no skin"));
    return;
  }
  if (!Save()) return;
  const std::string name = Name(id);
  if (Save()->skinUnlocked(name, 0) == 1) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordBallSelectedEvent(id);
    UpdateCurSkin(id);
    return;
  }
  Coins* coins = Coins::instance;
  const int price = Price(id);
  // A balance equal to the price is enough: at a price of 25, 25 coins buy the skin and 24 do
  // nothing.
  if (!coins || coins->coinAmount < price) return;

  RemoveUnlockable(balls[static_cast<size_t>(id)].skin);
  Save()->setSkinUnlocked(name, 1);
  if (AnalyticsManager::instance) AnalyticsManager::instance->RecordBallUnlockedEvent(id);
  coins->DecreaseCoins(price);
  ShowLook(id, true);
  UpdateCurSkin(id);
  if (confetti) confetti->Play();
  if (source) source->PlayOneShot(cheer, kCheerVolumeScale);
  if (ScreenFlash::instance) ScreenFlash::instance->Flash();
  if (GameReward* reward = GameReward::instance) {
    // Lowers the flag that OnApplicationQuit tests before claiming a reward. CheckOvershoot runs
    // after both this and DecreaseCoins.
    reward->getReward = false;
    reward->CheckOvershoot();
  }
  // Live again when the recount ends (GameReward's buttons).
  if (GameManager::instance && GameManager::instance->selectSkinRaycaster)
    GameManager::instance->selectSkinRaycaster->SetEnabled(false);
}

void UnlockSkin::UnlockAllSkins() {
  // Without a store the loop would empty the list and show every skin as unlocked with nothing
  // saved. It ends because each call erases one entry.
  if (!Save()) return;
  while (!unlockableSkins.empty()) UnlockFirstUnlockable();
}

// The list must not be empty, since front() needs an element; both callers check. For the sprite
// of balls[3] the search gives id 3, and the flag written is "skinUnlockedKey3".
int UnlockSkin::UnlockFirstUnlockable() {
  const Sprite* sprite = unlockableSkins.front();
  unlockableSkins.erase(unlockableSkins.begin());
  auto it = std::find_if(balls.begin(), balls.end(), [sprite](const Ball& b) { return b.skin == sprite; });
  const int id = it == balls.end() ? 0 : static_cast<int>(it - balls.begin());
  if (Save()) Save()->setSkinUnlocked(Name(id), 1);
  ShowLook(id, true);
  return id;
}

void UnlockSkin::OnApplicationQuit() {
  GameReward* reward = GameReward::instance;
  if (!reward || !reward->getReward || !Save()) return;
  // Nothing left to unlock: the reward is void and the coins stay.
  if (unlockableSkins.empty()) return;
  if (Coins* coins = Coins::instance) {
    coins->DecreaseCoins(Price(0));
    coins->ResetLastGameCoins();
    coins->ResetUnusedSessionsCoins();
  }
  // The argument is evaluated first, so the skin is already unlocked, in flag and look, when it is
  // saved as the selection.
  UpdateCurSkin(UnlockFirstUnlockable());
  reward->getReward = false;  // claimed once
}

Sequence UnlockSkin::EnableSelectBallTxt() {
  co_await Wait(0.55f);
  if (selectBallTxtAnim) selectBallTxtAnim->Play();
}
