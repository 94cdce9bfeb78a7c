/*
 * Freezes a running game by switching off the simulation, movement, shooting, countdown and touch
 * flags that its parts expose. Hold picks the ball by the current mode, and each part may be
 * absent.
 */
#include "progression/prompt_pause.h"

#include "blast/ball_controller.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

void PromptPause::Hold() {
  if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
    if (TargetModeBallCollision* ball = TargetModeBallCollision::instance; ball && ball->ballRB)
      ball->ballRB->SetSimulated(false);
    if (TargetController* target = TargetController::instance) {
      target->canMove = false;
      target->canShoot = false;
    }
  } else if (BallController* ball = BallController::instance) {
    if (ball->ballRB) ball->ballRB->SetSimulated(false);
    ball->canMove = false;
    ball->canShoot = false;
  }
  // Cleared whatever the timer setting; Score::ContinueGame sets it again only in timer mode.
  if (Timer::instance) Timer::instance->startTimer = false;
  if (GameManager* gm = GameManager::instance; gm && gm->gameRaycaster) gm->gameRaycaster->SetEnabled(false);
}

void PromptPause::ReleaseScreen() {
  GameManager* gm = GameManager::instance;
  // The state check matters when a prompt closes because the game was left: the screen then stays
  // without touches.
  if (gm && gm->gameRaycaster && GameState::curGameState == GameState::States::Game)
    gm->gameRaycaster->SetEnabled(true);
}
