/*
 * Tracks who is signed in on the platform and blocks input until someone is. Start makes the
 * manager the game's profile gate and, unless the debug switch is set, the event receiver.
 * OnUserStateChange then drives the rest: it stores the state, asks for sign-in again if there is
 * no profile, or applies a changed profile and completes a waiting check, and updates the input
 * block last. Because a report can arrive before or after the game asks for its check, checkAsked_
 * and switchedBeforeAsked_ carry that order between calls.
 */
#include "platform_sdk/velmora_manager.h"

#include <nlohmann/json.hpp>

#include "flow/game_manager.h"
#include "language/language.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "progression/analytics_manager.h"
#include "progression/user_save_data.h"

using Velmora::VelmoraSdk;

namespace {
const std::string& IdOrNone(const std::optional<VelmoraSdk::VelmoraProfile>& profile) {
  static const std::string none = "none";
  return profile ? profile->gamerProfileId : none;
}
}  // namespace

void VelmoraManager::Awake() { instance = this; }

VelmoraManager::~VelmoraManager() { Detach(); }

void VelmoraManager::OnDestroy() { Detach(); }

// Nobody may keep calling a gate that is gone.
void VelmoraManager::Detach() {
  // Each pointer is cleared only if it still points here, so another manager that took over is
  // left alone. A second run, from the destructor after OnDestroy, changes nothing.
  if (GameManager::instance && GameManager::instance->profileGate == this) GameManager::instance->profileGate = nullptr;
  if (Velmora::VelmoraEventSenderImpl::gameAppEventReceiver == this) Velmora::Event::RegisterEventReceiver(nullptr);
  if (instance == this) instance = nullptr;
}

void VelmoraManager::Start() {
  if (GameManager::instance)
    GameManager::instance->profileGate = this;
  else
    Log::Warning("VelmoraManager: no GameManager; screen changes do not wait for the profile check");
  if (DEBUG_DISABLE_VELMORA) {
    Log::Warning("VelmoraManager: DEBUG_DISABLE_VELMORA is set; no platform report will arrive");
    if (velmoraSDKProvider) Destroy(*velmoraSDKProvider);
  } else {
    Velmora::Event::RegisterEventReceiver(this);
  }
  if (!inputBlocker) Log::Warning("VelmoraManager: no inputBlocker; input is not blocked while nobody is signed in");
  // Input starts blocked because no state has been reported yet; the first report with a profile
  // lifts the block.
  SetInputBlocked(true);
}

std::string VelmoraManager::CurrentUserID() const {
  if (!IsCurrProfileLoggedIn()) return "NoUserID";
  return currentSDKState->currentProfile->gamerProfileId;
}

std::optional<VelmoraSdk::VelmoraProfile> VelmoraManager::GetCurrProfile() const {
  if (!currentSDKState) return std::nullopt;
  return currentSDKState->currentProfile;
}

bool VelmoraManager::IsCurrProfileLoggedIn() const { return currentSDKState && currentSDKState->currentProfile; }

void VelmoraManager::VelmoraCheckUserAuth() {
  // Lets the next report with a profile complete the check; a call made while the game is not
  // waiting leaves the mark as it is.
  if (GameManager::instance && GameManager::instance->waitingForVelmora) checkAsked_ = true;
  VelmoraSdk::CheckUserAuth();
}

void VelmoraManager::ShowVelmoraUI(bool show) {
  const VelmoraUIState wanted = show ? VelmoraUIState::Showing : VelmoraUIState::Hidden;
  // Repeated requests for the same state make no SDK call. A report without a profile resets the
  // state to Undefined, so the next request goes through.
  if (velmoraUIState == wanted) return;
  velmoraUIState = wanted;
  if (show)
    VelmoraSdk::ShowVelmoraMenu(VelmoraSdk::TOP_RIGHT);
  else
    VelmoraSdk::HideVelmoraMenu();
}

void VelmoraManager::SetLanguageLocale(const VelmoraSdk::Locale& locale) { VelmoraSdk::SetLocale(locale); }

bool VelmoraManager::ShouldPauseGame() const {
  // Visibility comes from the platform's events, not from velmoraUIState, which holds what was
  // last requested.
  const bool pause = velmoraUIVisible_ || !IsCurrProfileLoggedIn();
  Log::Info(pause ? "ShouldPause True" : "ShouldPause False");
  return pause;
}

void VelmoraManager::OnVelmoraUIVisible() {
  velmoraUIVisible_ = true;
  Log::Info("event=OnVelmoraUIVisible");
}

void VelmoraManager::OnVelmoraUIHidden() {
  velmoraUIVisible_ = false;
  Log::Info("event=OnVelmoraUIHidden");
}

void VelmoraManager::OnUserStateChange(const VelmoraSdk::VelmoraSdkState& state) {
  // Taken out before being overwritten: the switch test below compares with the profile held here,
  // not with the report's previousProfile.
  const std::optional<VelmoraSdk::VelmoraSdkState> previous = std::move(currentSDKState);
  currentSDKState = state;
  const bool hadProfile = previous && previous->currentProfile;
  Log::Info(Str("VelmoraManager OnUserStateChange current=", IdOrNone(state.currentProfile), " previous=",
                IdOrNone(state.previousProfile), " held=", hadProfile ? IdOrNone(previous->currentProfile) : "none"));

  if (!state.currentProfile) {
    // Signed out, or nobody signed in yet: ask again, on every such report.
    velmoraUIState = VelmoraUIState::Undefined;
    VelmoraSdk::CheckUserAuth();
  } else {
    // Ordinal comparison: profile ids are opaque.
    const bool isSwitch =
        !hadProfile || previous->currentProfile->gamerProfileId != state.currentProfile->gamerProfileId;
    // Held "A" and reported "A" is no switch; held "B" or nothing and reported "A" is one, so the
    // same user returning after a sign-out is applied again.
    if (isSwitch) ApplyProfile(*state.currentProfile);
    CompleteWaitingCheck(isSwitch);
  }

  // A sign-out while the game was unblocked asks a second time.
  if (!IsCurrProfileLoggedIn() && !inputBlocked()) VelmoraSdk::CheckUserAuth();
  // Has to follow the test above, which reads the block as it was before this report.
  SetInputBlocked(!IsCurrProfileLoggedIn());
}

void VelmoraManager::ApplyProfile(const VelmoraSdk::VelmoraProfile& profile) {
  UserSaveData* save = UserSaveData::userSaveData;
  if (save)
    save->SetPlayerID(profile.gamerProfileId);
  else
    Log::Warning("VelmoraManager: no save data; the profile's saved values are not loaded");
  // Comes after SetPlayerID so that analytics starts with the id the save data then holds.
  if (AnalyticsManager::instance)
    AnalyticsManager::instance->StartSDK(save ? save->playerID() : profile.gamerProfileId);
  if (Language* language = Language::getInstance())
    VelmoraSdk::SetLocale(language->ApplyPlayerLanguage(profile.locale));
}

void VelmoraManager::CompleteWaitingCheck(bool isSwitch) {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->waitingForVelmora) {
    checkAsked_ = switchedBeforeAsked_ = false;
    ShowVelmoraUI(true);
    return;
  }
  if (!checkAsked_) {
    // The old screen is still being covered; completing now would switch the next screen on
    // under a transition that then switches it off again.
    switchedBeforeAsked_ = switchedBeforeAsked_ || isSwitch;
    return;
  }
  // An early switch still counts: "B" reported as new before the ask and "B" again after it gives
  // false, then true through the remembered flag.
  isSwitch = isSwitch || switchedBeforeAsked_;
  checkAsked_ = switchedBeforeAsked_ = false;
  if (isSwitch) {
    // All saved data has changed: back to the main menu, whatever was pending.
    gm->StartSequence(gm->GameStateTransitionVelmoraCheckComplete(false));
    ShowVelmoraUI(true);
  } else {
    gm->StartSequence(gm->GameStateTransitionVelmoraCheckComplete(true));
  }
}

// The blocker object decides when there is one; blocked_ stands in otherwise, so the sign-out
// logic works without it.
bool VelmoraManager::inputBlocked() const { return inputBlocker ? inputBlocker->activeSelf() : blocked_; }

void VelmoraManager::SetInputBlocked(bool blocked) {
  blocked_ = blocked;
  if (inputBlocker && inputBlocker->activeSelf() != blocked) inputBlocker->SetActive(blocked);
}

const char* VelmoraManager::VelmoraUIStateName(VelmoraUIState state) {
  switch (state) {
    case VelmoraUIState::Showing:
      return "Showing";
    case VelmoraUIState::Hidden:
      return "Hidden";
    case VelmoraUIState::Undefined:
      break;
  }
  return "Undefined";
}

void VelmoraManager::WriteAutomationState(nlohmann::json& state) const {
  state["inputBlocked"] = inputBlocked();
  nlohmann::json profile = nullptr;
  // Stays JSON null while nobody is signed in.
  if (IsCurrProfileLoggedIn()) profile = currentSDKState->currentProfile->gamerProfileId;
  state["sdk"] = {{"currentProfile", profile}, {"overlay", VelmoraUIStateName(velmoraUIState)}};
}
