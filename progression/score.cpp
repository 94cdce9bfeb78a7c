/*
 * Counts the points of the running game, turns each addition into label, colour and confetti
 * effects, and settles the total against the best of the current mode and difficulty when the game
 * ends. Hard mode and timer mode are read from Settings at each call, so a switch in the middle of
 * a game changes which best applies from then on. The four bests are copies of saved values,
 * filled in Start and again on a profile change, and CheckHighscore writes a new best to both the
 * copy and the save. The same code decides when a difficulty suggestion is due and sets a held
 * game going again.
 */
#include "progression/score.h"

#include <cstdio>

#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "language/shadow_text.h"
#include "leaderboards/backend_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/graphic.h"
#include "progression/analytics_manager.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

namespace {
constexpr int kColorChangeStep = 5;
constexpr int kConfettiStep = 5;
constexpr int kTripleDigits = 100;
constexpr float kCheerVolumeScale = 2;
constexpr float kNewNetWaitTime = 0.3f;

bool HardModeOn() { return Settings::instance && Settings::instance->hardModeOn; }
bool TimerModeOn() { return Settings::instance && Settings::instance->timerModeOn; }
UserSaveData* Save() { return UserSaveData::userSaveData; }
}  // namespace

std::string Score::FormatD2(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

void Score::Awake() {
  instance = this;
  BindMethod("OnAgreeBtnClick", [this] { OnAgreeBtnClick(); });
}

Score::~Score() {
  if (instance == this) instance = nullptr;
}

// Loads the bests once by hand, then registers, so that later profile changes arrive through the
// same method. Without a save the bests stay 0 and the game still runs.
void Score::Start() {
  OnSaveDataChanged();
  if (Save())
    Save()->AddResponder(this);
  else
    Log::Warning("Score: no UserSaveData; the high scores cannot be loaded or saved");
}

void Score::OnSaveDataChanged() {
  if (!Save()) return;
  highscore = Save()->highScore();
  hardHighscore = Save()->hardHighScore();
  targetModeHighscore = Save()->targetModeHighScore();
  targetModeHardHighscore = Save()->targetModeHardHighScore();
}

void Score::ResetScore() {
  score_ = 0;
  if (scoreTxt) {
    scoreTxt->fontSize = static_cast<float>(doubleDigitFontSize);
    scoreTxt->text = FormatD2(score_);
  }
  confettiCount = 0;
}

// The two counters return to 0 and not to the remainder: at 4, an amount of 3 gives 7, which makes
// one colour change, and the next one needs five more points.
void Score::AddScore(int amount) {
  score_ += amount;
  confettiCount += amount;
  changeColorCounter_ += amount;
  if (changeColorCounter_ >= kColorChangeStep) {
    changeColorCounter_ = 0;
    if (GameManager::instance) GameManager::instance->NextTargetColor();
  }
  if (score_ >= kTripleDigits && scoreTxt) scoreTxt->fontSize = static_cast<float>(tripleDigitFontSize);
  if (confettiCount >= kConfettiStep) {
    if (confetti) confetti->Play();
    confettiCount = 0;
    // A cheer that is still sounding is left to finish, so quick baskets give confetti without a
    // second cheer on top.
    if (source && !source->isPlaying()) source->PlayOneShot(cheer, kCheerVolumeScale);
  }
  if (textAnim) {
    // Stopped first so that the clip starts over when points come faster than it plays.
    if (textAnim->isPlaying()) textAnim->Stop();
    textAnim->Play();
  }
  if (scoreTxt) scoreTxt->text = FormatD2(score_);
}

int Score::ApplicableHighscore() const {
  switch (GameMode::curGameMode) {
    case GameMode::Modes::BulletMode:
      return HardModeOn() ? hardHighscore : highscore;
    case GameMode::Modes::TargetMode:
      return HardModeOn() ? targetModeHardHighscore : targetModeHighscore;
  }
  return 0;
}

// Meant to run once per game: each call adds the whole score to totalScores, so a second call
// would count the game twice.
void Score::CheckHighscore() {
  Log::Info("CheckHighscore");
  const bool hard = HardModeOn();
  // Taken before the switch, because best below is a reference to the very member that
  // ApplicableHighscore reads. Comparing the two values afterwards tells whether this game set a
  // new best.
  const int before = ApplicableHighscore();
  switch (GameMode::curGameMode) {
    case GameMode::Modes::BulletMode: {
      int& best = hard ? hardHighscore : highscore;
      if (score_ > best) {
        best = score_;
        if (Save() && hard) Save()->SetHardHighScore(score_);
        if (Save() && !hard) Save()->SetHighScore(score_);
        if (BackendManager::instanceExists())
          BackendManager::instance->UpdateHighscoreLeaderboard(score_, LeaderboardType::BlastModeLeaderboard);
      }
      break;
    }
    case GameMode::Modes::TargetMode: {
      int& best = hard ? targetModeHardHighscore : targetModeHighscore;
      if (score_ > best) {
        best = score_;
        if (Save() && hard) Save()->SetTargetModeHardHighScore(score_);
        if (Save() && !hard) Save()->SetTargetModeHighScore(score_);
        if (BackendManager::instanceExists())
          BackendManager::instance->UpdateHighscoreLeaderboard(score_, LeaderboardType::TargetModeLeaderboard);
      }
      break;
    }
  }
  if (score_ >= 1 && Save()) Save()->SetTotalScores(Save()->totalScores() + score_);
  if (newBestTxt) newBestTxt->SetActive(ApplicableHighscore() > before);
  UpdateHighscoreTxt();
  if (restartScoreTxt) restartScoreTxt->SetText(FormatD2(score_));
}

void Score::UpdateHighscoreTxt() {
  if (GameMode::curGameMode != GameMode::Modes::BulletMode && GameMode::curGameMode != GameMode::Modes::TargetMode)
    return;
  if (hardTxt) hardTxt->SetActive(HardModeOn());
  if (highscoreTxt) highscoreTxt->SetParameterValue("SCORE", FormatD2(ApplicableHighscore()));
}

void Score::RecordGameScore() {
  if (AnalyticsManager::instance) AnalyticsManager::instance->RecordPointsScoredEvent(score_);
}

// Asking changes the answer's saved state, so call it once for each decision.
// hardMessageNeedsShown holds 1 while a suggestion to turn hard mode on is pending and 2 while one
// to turn it off is; with either, a repeated call can say yes again without using up another step.
bool Score::ShouldShowHardModeBanner(int currentScore) {
  UserSaveData* save = Save();
  if (!save) return false;
  if (HardModeOn()) {
    int offShown = save->hardModeOffShown();
    if (offShown > 5 || currentScore >= promptScore) return false;
    const bool wasPending = save->hardMessageNeedsShown() == 2;
    // A game counts only when nothing is pending. From 0, the first two low games give 1 and 2 and
    // return false, the third gives 3 and returns true; the next yes comes at 6, after which the
    // check above ends the series.
    if (!wasPending) save->SetHardModeOffShown(++offShown);
    if (offShown % 3 == 0) {
      save->SetHardMessageNeedsShown(2);
      return true;
    }
    return wasPending;
  }
  bool pending = currentScore > promptScore && save->hardMessageNeedsShown() == 1;
  for (int step = 1; step <= 3; ++step) {
    // Each step passed is used up, even several in one call. With promptScore 10, a score of 25
    // and nothing shown yet, steps 1 and 2 are saved and step 3 waits for a score above 30. A
    // score of exactly 10 passes none.
    if (promptScore * step < currentScore && save->hardModeOnShown() < step) {
      save->SetHardModeOnShown(step);
      save->SetHardMessageNeedsShown(1);
      pending = true;
    }
  }
  return pending;
}

// continuePercent is the share of the best that may be missing. With a best of 40 and 25 per cent
// the limit is 0.75 * 40 = 30, so scores from 30 to 39 qualify; 40 equals the best and does not.
bool Score::CheckSecondChancePercentToHighScore() const {
  const int best = ApplicableHighscore();
  const float bestF = static_cast<float>(best);
  return minContinueScore <= bestF && score_ < best &&
         (1.0f - continuePercent / 100.0f) * bestF <= static_cast<float>(score_);
}

Sequence Score::PlayHardModeTxtAnims() {
  for (size_t i = 0; i < hardModeTxtAnims.size(); ++i) {
    // The wait stands between entries, so the first clip starts at once. A null entry still takes
    // its turn in the timing.
    if (i > 0) co_await hardModeTxtWait_;
    if (hardModeTxtAnims[i]) hardModeTxtAnims[i]->Play();
  }
}

void Score::OnAgreeBtnClick() {
  if (GameManager::instance && GameManager::instance->easyNet) GameManager::instance->easyNet->SetActive(false);
  ResetScore();
  // Comes before the net sequence below, because it also recalculates the spawner's bounds for
  // hard mode.
  if (Settings::instance) Settings::instance->EnableHardMode();
  ContinueGame();
  if (TimerModeOn() && Timer::instance) Timer::instance->ResetTimer();
  if (NetSpawner* spawner = NetSpawner::instance) {
    // Set before EnableNet starts, and the sequence runs on the spawner, not on this component.
    spawner->newNetWaitTime = kNewNetWaitTime;
    spawner->StartSequence(spawner->EnableNet(), "EnableNet");
  }
}

void Score::ContinueGame() {
  if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
    if (TargetModeBallCollision* ball = TargetModeBallCollision::instance)
      if (ball->ballRB) ball->ballRB->SetSimulated(true);
    if (TargetController* target = TargetController::instance) {
      target->canMove = true;
      target->canShoot = true;
    }
  } else if (BallController* ball = BallController::instance) {
    if (ball->ballRB) ball->ballRB->SetSimulated(true);
    ball->canMove = true;
    ball->canShoot = true;
  }
  if (TimerModeOn() && Timer::instance) Timer::instance->startTimer = true;
}
