/*
 * Runs each change of screen as a coroutine in two halves, one that covers and switches off, one
 * that switches on and uncovers. The halves share curGameState, which names the old screen until
 * TransitionIn replaces it, and coverUp_, which outlives a sequence that stops covered. A profile
 * check therefore spans two sequences: the target state waits in velmoraSuccessState until the
 * answer starts the second half. Between changes, Update drifts the background tint towards the
 * palette entry that NextTargetColor last chose.
 */
#include "flow/game_manager.h"

#include <cstdio>

#include "blast/ball_controller.h"
#include "flow/game_mode.h"
#include "flow/haptic_plugin.h"
#include "flow/profile_gate.h"
#include "flow/transition.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"

using States = GameState::States;

namespace {
bool IsTintedState(States s) { return s == States::Game || s == States::Tutorial; }
}  // namespace

GameManager::GameManager() : transitionWait(0.9f) {}

// Both this and OnDestroy compare first, so a manager that goes late cannot clear the pointer of
// one that has already taken its place.
GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
  instance = this;
  GameMode::curGameMode = GameMode::Modes::BulletMode;
  GameState::curGameState = States::Main;
  EnableMainMenu();  // under the splash overlay, so the overlay menu stays hidden
}

void GameManager::Start() {
  Time::targetFrameRate = 60;
  if (UserSaveData::userSaveData)
    UserSaveData::userSaveData->AddResponder(this);
  else
    Log::Warning("GameManager: no save data; the tutorial flags stay as they are");
  LoadUserSaveData();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::OnSaveDataChanged() { LoadUserSaveData(); }

void GameManager::LoadUserSaveData() {
  Log::Info("Load User Save Data for Tutorial Shown");
  if (!UserSaveData::userSaveData) return;
  tutorialShown = UserSaveData::userSaveData->tutorialShown();
  targetModeTutorialShown = UserSaveData::userSaveData->targetModeTutorialShown();
}

void GameManager::OnApplicationFocus(bool focus) { Time::timeScale = focus ? 1.0f : 0.0f; }

void GameManager::Update() {
  if (!IsTintedState(GameState::curGameState) || !bgImage) return;
  if (targetColorIndex_ < 0 || targetColorIndex_ >= static_cast<int>(gameColors.size())) return;
  // Each update covers a fraction of the remaining distance, not of the whole. At factor 0.1, 90%
  // of the gap is left after one update and about 35% after ten, so the tint slows as it nears its
  // target.
  bgImage->color = Color::Lerp(bgImage->color, gameColors[static_cast<size_t>(targetColorIndex_)],
                               Mathf::Clamp01(transitionFactor_));
}

// --- timed sequences --------------------------------------------------------------------------

Sequence GameManager::GameStateTransition(States nextState) {
  co_await Run(TransitionOut());
  co_await Run(TransitionIn(nextState));
}

Sequence GameManager::TransitionOut() {
  // After a backend login the screen is still covered: playing the cover's entry again would
  // pull it back off-screen and show the bare background for a moment.
  const bool covered = coverUp_;
  coverUp_ = true;
  if (profileGate && profileGate->velmoraUIVisible()) profileGate->ShowVelmoraUI(false);
  if (!covered) PlayCover("TransitionPop");
  DisableCurStateInteraction();
  co_await transitionWait;
  // curGameState still names the old screen here. It must not be changed during the wait, or the
  // wrong screen would be switched off.
  SwitchOff(GameState::curGameState);
}

Sequence GameManager::TransitionIn(States nextState) {
  coverUp_ = false;
  SwitchOn(nextState);
  if (IsTintedState(nextState)) {
    if (bgImage && !gameColors.empty()) {
      int last = static_cast<int>(gameColors.size()) - 1;
      // The switch-on above may have reset the index, so it is read only now. The clamp keeps it
      // inside the palette, and the direct assignment stops the drift from starting at the
      // previous screen's colour.
      bgImage->color = gameColors[static_cast<size_t>(Mathf::Clamp(targetColorIndex_, 0, last))];
    }
    transitionFactor_ = 0.1f;
  } else {
    ClearBGColor();
  }
  GameState::curGameState = nextState;
  // After the state is set: the hand picks the in-game picture by the current state.
  if (nextState == States::Game) {
    if (GameMode::curGameMode == GameMode::Modes::BulletMode) {
      if (BallController::instance) BallController::instance->EnableTutorialHand();
    } else {
      if (TargetController::instance) TargetController::instance->EnableTutorialHand();
    }
  }
  PlayCover("TransitionOut");
  co_return;
}

Sequence GameManager::GameStateTransitionVelmoraCheck(States nextState) {
  // Set before the cover and cleared only by the answer, so changingScreen() stays true however
  // long the check takes.
  waitingForVelmora = true;
  velmoraSuccessState = nextState;
  co_await Run(TransitionOut());
  CheckUserAuth();
}

Sequence GameManager::GameStateTransitionVelmoraCheckComplete(bool success) {
  waitingForVelmora = false;
  // Still covered from the check's TransitionOut: straight in.
  co_await Run(TransitionIn(success ? velmoraSuccessState : States::Main));
}

Sequence GameManager::GameStateTransitionLoadingLeaderboards() {
  if (waitingForLeaderboards) co_await NextFrame();
  waitingForLeaderboards = true;
  co_await Run(TransitionOut());
}

Sequence GameManager::PassProfileCheck() {
  // The frame's delay lets the sequence that asked for the check finish before the answer starts,
  // as it would with an answer that comes later.
  co_await NextFrame();
  co_await Run(GameStateTransitionVelmoraCheckComplete(true));
}

void GameManager::CheckUserAuth() {
  if (profileGate) {
    profileGate->VelmoraCheckUserAuth();
    return;
  }
  Log::Info("No profile gate: the profile check passes");
  StartSequence(PassProfileCheck(), "PassProfileCheck");
}

void GameManager::ShowVelmoraUI(bool show) {
  if (profileGate) profileGate->ShowVelmoraUI(show);
}

void GameManager::PlayCover(const char* clipName) {
  Transition* t = Transition::instance;
  if (!t) return;
  // The clip runs as a sequence of the transition object and is not awaited, so the caller's own
  // wait decides when the screens are swapped.
  t->StartSequence(t->PlayTransition(clipName));
}

bool GameManager::GotoForAutomation(const char* stateName, std::string& why) {
  States state;
  if (!stateName || !GameState::FromName(stateName, state)) {
    why = Str("unknown state '", stateName ? stateName : "", "'");
    return false;
  }
  // A true result means only that the change has started; the new state is set after the cover and
  // the wait.
  if (!StartSequence(GameStateTransition(state)).valid()) {
    why = "the game manager is not active";
    return false;
  }
  return true;
}

// --- plain operations -------------------------------------------------------------------------

void GameManager::ClearBGColor() {
  if (bgImage) bgImage->color = Color::white();
}

void GameManager::NextTargetColor() {
  int count = static_cast<int>(gameColors.size());
  int r = Random::Range(0, count);
  // A repeated draw moves on to the next entry, and past the end it wraps to 0. With 4 colours and
  // index 3, a draw of 3 becomes 4 and then 0. With one colour or none the result is 0. Only the
  // index changes here; Update moves the colour.
  if (r == targetColorIndex_) ++r;
  targetColorIndex_ = r >= count ? 0 : r;
  char line[64];  // no stream: this runs during play, every fifth point
  std::snprintf(line, sizeof line, "NextTargetColor %d CurIndex %d", count, targetColorIndex_);
  Log::Info(line);
}

void GameManager::AndroidPermissionWorkaround() { HapticPlugin::AndroidPermissionWorkaround(); }

void GameManager::StartGameBackground() {
  if (bgImage) {
    bgImage->sprite = gameBG;
    if (!gameColors.empty())
      bgImage->color = gameColors.front();
    else
      Log::Warning("GameManager: gameColors is empty; the game background stays untinted");
  }
  targetColorIndex_ = 0;
  transitionFactor_ = 0.1f;
}
