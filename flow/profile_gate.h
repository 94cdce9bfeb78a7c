// The seam between the screen state machine and the profile gate (the platform's profile check
// and its overlay menu). The gate installs itself on GameManager::instance->profileGate; until
// one is installed GameManager answers its own checks (see GameManager).
#pragma once

class ProfileGate {
 public:
  virtual ~ProfileGate() = default;
  // Asks the platform to show (true) or hide (false) the publisher's overlay menu.
  virtual void ShowVelmoraUI(bool show) = 0;
  // Asks the platform to confirm the signed-in profile. The gate answers later, on the main
  // thread, by starting GameStateTransitionVelmoraCheckComplete on GameManager.
  virtual void VelmoraCheckUserAuth() = 0;
  // The overlay menu is on screen, as last reported by the platform.
  virtual bool velmoraUIVisible() const = 0;
};
