/*
 * The wait time drops to zero whenever no login is pending, so each new wait must reach showAfter
 * again before the card appears and the spinner turns.
 */
#include "scene/login_wait_indicator.h"

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

void LoginWaitIndicator::Update() {
  const bool waiting = GameManager::instance && GameManager::instance->waitingForLeaderboards;
  waited_ = waiting ? waited_ + Time::deltaTime : 0;
  const bool show = waiting && waited_ >= showAfter;
  if (card && card->activeSelf() != show) card->SetActive(show);
  if (show && spinner) spinner->localEulerAngles.z += spinSpeed * Time::deltaTime;
}
