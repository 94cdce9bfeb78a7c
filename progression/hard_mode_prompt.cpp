/*
 * Suggests hard mode at most once per game, and may show a banner on the restart screen as well.
 * Update follows the game state and the score; when a rising score meets Score's rule, a delayed
 * sequence opens the prompt and holds the game through PromptPause. Accepting, declining or
 * leaving the game closes it through Hide, which releases that hold. Score owns the prompt's
 * canvas group and carries out the answer, while ChallengesManager plays the restart banner.
 */
#include "progression/hard_mode_prompt.h"

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "progression/challenges_manager.h"
#include "progression/prompt_pause.h"
#include "progression/score.h"
#include "progression/second_chance.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "target/target_mode_ball_collision.h"

using States = GameState::States;

namespace {
constexpr float kAfterCelebration = 2.6f;  // the completion banner's run, plus a breath

bool HardModeOn() { return Settings::instance && Settings::instance->hardModeOn; }
// Each mode has its own ball component, so the current mode decides which one is asked. A missing
// ball counts as not in play.
bool BallInPlay() {
  if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
    const TargetModeBallCollision* ball = TargetModeBallCollision::instance;
    return ball && !ball->gameOver && ball->gameObject().activeInHierarchy();
  }
  const BallCollision* ball = BallCollision::instance;
  return ball && !ball->gameOver && ball->gameObject().activeInHierarchy();
}
}  // namespace

void HardModePrompt::Awake() {
  instance = this;
  BindMethod("OnAgreeBtnClick", [this] { OnAgreeBtnClick(); });
  BindMethod("OnDeclineBtnClick", [this] { OnDeclineBtnClick(); });
}

HardModePrompt::~HardModePrompt() {
  if (instance == this) instance = nullptr;
}

void HardModePrompt::NewGame() {
  lastScore_ = 0;
  askedThisGame_ = false;
  shownThisGame_ = false;
}

void HardModePrompt::Update() {
  const States state = GameState::curGameState;
  // Runs once per state change. Hide comes before OnRestartScreen, so a prompt left open is closed
  // and its hold released before a banner is considered.
  if (state != lastState_) {
    if (open_ && state != States::Game) Hide();  // the game was left under the prompt
    if (state == States::Game) NewGame();
    if (state == States::Restart) OnRestartScreen();
    lastState_ = state;
  }
  Score* score = Score::instance;
  if (state != States::Game || !score) return;
  const int now = score->CurrentScore();
  // Score's rule is consulted only when the score goes up, not on every frame.
  const bool rises = now > lastScore_;
  lastScore_ = now;
  // Hard mode's own suggestion is settled on the final score only (its rule counts poor games).
  if (!rises || askedThisGame_ || HardModeOn()) return;
  if (!score->ShouldShowHardModeBanner(now)) return;
  // Set before the delay, so a prompt that ShowPrompt then abandons is not tried again in the same
  // game.
  askedThisGame_ = true;
  StartSequence(ShowPrompt(), "ShowPrompt");
}

Sequence HardModePrompt::ShowPrompt() {
  co_await Wait(promptDelay);
  // A ball lost meanwhile, or a second chance on screen: the suggestion waits for a later game.
  if (GameState::curGameState != States::Game || !BallInPlay()) co_return;
  if (SecondChance::instance && SecondChance::instance->isOpen()) co_return;
  Show();
}

void HardModePrompt::Show() {
  Score* score = Score::instance;
  // Leaves before PromptPause::Hold, so the game is not held without a prompt on screen to release
  // it.
  if (!score) return;
  Log::Info("Hard mode suggested");
  PromptPause::Hold();
  GameManager::ActivateCanvasGroup(score->promptGroup);
  if (score->promptRaycaster) score->promptRaycaster->SetEnabled(true);
  score->StartSequence(score->PlayHardModeTxtAnims(), "PlayHardModeTxtAnims");
  if (promptAnim) promptAnim->Play();
  open_ = true;
  shownThisGame_ = true;
}

void HardModePrompt::Hide() {
  // Cleared first; both button handlers test it, so a second click on a closed prompt does
  // nothing.
  open_ = false;
  if (Score* score = Score::instance) {
    GameManager::DeactivateCanvasGroup(score->promptGroup);
    if (score->promptRaycaster) score->promptRaycaster->SetEnabled(false);
  }
  PromptPause::ReleaseScreen();
}

void HardModePrompt::MarkAnswered() {
  // Also called when the restart banner is scheduled, so that banner settles the suggestion just
  // as a click does.
  if (UserSaveData::userSaveData) UserSaveData::userSaveData->SetHardMessageNeedsShown(0);
}

void HardModePrompt::OnAgreeBtnClick() {
  if (!open_) return;
  Hide();
  MarkAnswered();
  Log::Info("Hard mode accepted");
  // The hard game starts afresh: a full clip with the new score (the countdown is Score's).
  if (!(Settings::instance && Settings::instance->timerModeOn) && Ammo::instance) Ammo::instance->ResetAmmo();
  if (Score::instance) Score::instance->OnAgreeBtnClick();
}

void HardModePrompt::OnDeclineBtnClick() {
  if (!open_) return;
  Hide();
  MarkAnswered();
  Log::Info("Hard mode declined");
  if (Score::instance) Score::instance->ContinueGame();
}

void HardModePrompt::OnRestartScreen() {
  Score* score = Score::instance;
  if (!score || !ChallengesManager::instance) return;
  // Covers a prompt that was declined or left open when the game ended. With hard mode on the
  // check goes ahead, since its own suggestion is decided here.
  if (!HardModeOn() && shownThisGame_) return;  // answered during the game
  if (!score->ShouldShowHardModeBanner(score->CurrentScore())) return;
  MarkAnswered();
  // The celebration lasts about 2.55 s, so a delay of 2.6 s lets its banner finish first; without
  // one the banner starts at once.
  const bool celebrating = ChallengesManager::instance->IsCelebrating();
  StartSequence(RestartBanner(celebrating ? kAfterCelebration : 0.0f), "RestartBanner");
}

Sequence HardModePrompt::RestartBanner(float delay) {
  if (delay > 0) co_await Wait(delay);
  ChallengesManager* challenges = ChallengesManager::instance;
  // The player may have left the restart screen during the delay, in which case the banner is
  // dropped.
  if (!challenges || GameState::curGameState != States::Restart) co_return;
  challenges->StartSequence(challenges->EnableTryHardBanner(), "EnableTryHardBanner");
}
