// The profile gate: the game's receiver of the platform SDK's reports. Play happens under a
// profile signed in through the platform, and everything saved belongs to that profile. The
// gate keeps the last reported profile state, blocks all input while nobody is signed in,
// switches the saved data, analytics and language when the profile changes, completes the
// screen changes that wait for a profile check (GameManager::GameStateTransitionVelmoraCheck)
// and passes the screens' overlay-menu requests on to the platform.
//
// Scene contract: one per scene, with inputBlocker (a full-screen object with a raycast-target
// image on the top canvas) and velmoraSDKProvider (the object carrying the SdkProvider) set.
// Before its first frame it registers as the SDK's one event receiver, installs itself as
// GameManager::instance->profileGate and raises the blocker; the reports reach it on the main
// thread from the provider's per-frame drain. A scene with the gate must not also hold a
// GameAppEventHandler (both register as the one receiver).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "flow/profile_gate.h"
#include "platform/core/component.h"
#include "platform_sdk/event.h"
#include "platform_sdk/velmora_sdk.h"

class VelmoraManager : public Component, public ProfileGate, public Velmora::Event::VelmoraEventReceiver {
 public:
  using VelmoraSdk = Velmora::VelmoraSdk;

  // What the game last asked of the overlay menu.
  enum class VelmoraUIState { Showing = 0, Hidden = 1, Undefined = 2 };

  // Kept for the platform's callbacks; the game does not use it.
  class VelmoraResponse {
   public:
    void ChangeUserSaveData() {}
    bool ShouldHideUI() { return true; }
  };

  static inline VelmoraManager* instance = nullptr;

  // Scene.
  bool DEBUG_DISABLE_VELMORA = false;        // debug: destroy the provider, so no report arrives
  GameObject* velmoraSDKProvider = nullptr;  // destroyed under DEBUG_DISABLE_VELMORA
  GameObject* inputBlocker = nullptr;        // while active, the player's input is blocked

  VelmoraUIState velmoraUIState = VelmoraUIState::Undefined;
  std::optional<VelmoraSdk::VelmoraSdkState> currentSDKState;  // the last state received
  VelmoraResponse responder;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~VelmoraManager() override;

  // The current profile's gamerProfileId; "NoUserID" with no state or no current profile.
  std::string CurrentUserID() const;
  std::optional<VelmoraSdk::VelmoraProfile> GetCurrProfile() const;
  bool IsCurrProfileLoggedIn() const;

  // ProfileGate. The check's answer arrives later through OnUserStateChange.
  void VelmoraCheckUserAuth() override;
  // Passes a request on only when it differs from the last one: Showing calls
  // ShowVelmoraMenu(TOP_RIGHT), Hidden calls HideVelmoraMenu. A profile-less report resets the
  // last request to Undefined, so the next one always goes through.
  void ShowVelmoraUI(bool show) override;
  bool velmoraUIVisible() const override { return velmoraUIVisible_; }

  // Language selection reports the game's locale through this.
  void SetLanguageLocale(const VelmoraSdk::Locale& locale);
  bool IsVelmoraUIVisible() const { return velmoraUIVisible_; }
  // The overlay is visible or nobody is signed in; logs "ShouldPause True" / "ShouldPause False".
  bool ShouldPauseGame() const;

  // Receiver of the platform's reports (main thread, from the provider's drain).
  void OnVelmoraUIVisible() override;
  void OnVelmoraUIHidden() override;
  // A profile where none or another was held is applied (a switch); the same profile again is
  // a confirmation and applies nothing. A waiting profile check is completed: on to the pending
  // screen after a confirmation, to Main after a switch. A report without a profile blocks
  // input, asks the platform again and leaves a waiting check open. A report that arrives while
  // the check's screen is still being covered (before GameManager asks) completes nothing: the
  // check waits for a report after its question, and goes to Main if the profile switched in
  // between.
  void OnUserStateChange(const VelmoraSdk::VelmoraSdkState& state) override;

  // The blocker is up (its object active; the gate's own flag when the scene gave none).
  bool inputBlocked() const;
  // Automation: "inputBlocked" and "sdk": {"currentProfile": id or null, "overlay": "Showing",
  // "Hidden" or "Undefined" (the last request)}.
  void WriteAutomationState(nlohmann::json& state) const;
  static const char* VelmoraUIStateName(VelmoraUIState state);

 private:
  // In order: playerID (every responder reloads), analytics, language and locale.
  void ApplyProfile(const VelmoraSdk::VelmoraProfile& profile);
  void CompleteWaitingCheck(bool isSwitch);
  void SetInputBlocked(bool blocked);
  void Detach();

  bool velmoraUIVisible_ = false;  // as last reported by the platform
  bool blocked_ = false;
  // The waiting check: GameManager has asked (its screen is covered); a switch came first.
  bool checkAsked_ = false;
  bool switchedBeforeAsked_ = false;
};
