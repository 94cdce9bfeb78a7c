/*
 * Gives the animation two entry points by name. Without a game manager the user check is skipped,
 * but the overlay is still switched off.
 */
#include "flow/splash_screen.h"

#include "flow/game_manager.h"
#include "flow/profile_gate.h"
#include "platform/ui/canvas.h"

void SplashScreen::Awake() {
  BindMethod("VelmoraCheck", [this] { VelmoraCheck(); });
  BindMethod("RemoveSplash", [this] { RemoveSplash(); });
}

void SplashScreen::Start() {
  if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
}

void SplashScreen::VelmoraCheck() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->profileGate) gm->profileGate->VelmoraCheckUserAuth();
}

void SplashScreen::RemoveSplash() {
  if (GameManager::instance) GameManager::instance->isSplashShowing = false;
  gameObject().SetActive(false);
}
