// GameManager's screen table: switching each screen on and off, and making it dead.
#include <string>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/lerp_ui.h"
#include "flow/profile_gate.h"
#include "flow/simple_loop_ui.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"

using States = GameState::States;

namespace {
void SetRaycaster(GraphicRaycaster* raycaster, bool on) {
  if (raycaster) raycaster->SetEnabled(on);
}
void SetActive(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void PlaceAndActivate(GameObject* obj, Vector3 position) {
  if (!obj) return;
  obj->transform().SetPosition(position);
  obj->SetActive(true);
}
void SetScales(const std::vector<RectTransform*>& transforms, Vector3 scale) {
  for (RectTransform* t : transforms)
    if (t) t->transform().localScale = scale;
}
bool IsTargetMode() { return GameMode::curGameMode == GameMode::Modes::TargetMode; }
bool IsTimerMode() { return Settings::instance && Settings::instance->timerModeOn; }
constexpr float kNewNetWaitTime = 0.3f;  // the net's first entry of a game
}  // namespace

// --- building blocks --------------------------------------------------------------------------

void GameManager::SetGroupInteractable(CanvasGroup* group, bool value) {
  if (!group) return;
  group->interactable = value;
  group->blocksRaycasts = value;
}

void GameManager::ActivateCanvasGroup(CanvasGroup* group) {
  if (!group) return;
  group->alpha = 1;
  SetGroupInteractable(group, true);
}

void GameManager::DeactivateCanvasGroup(CanvasGroup* group) {
  if (!group) return;
  group->alpha = 0;
  SetGroupInteractable(group, false);
}

void GameManager::EnableUILoops(const std::vector<SimpleLoopUI*>& loops) {
  for (SimpleLoopUI* loop : loops)
    if (loop) loop->SetEnabled(true);
}

void GameManager::DisableUILoops(const std::vector<SimpleLoopUI*>& loops) {
  for (SimpleLoopUI* loop : loops)
    if (loop) loop->SetEnabled(false);
}

void GameManager::EnableScreen(const Sprite* bg, CanvasGroup* group, GraphicRaycaster* raycaster,
                               const std::vector<SimpleLoopUI*>& loops) {
  if (bgImage) bgImage->sprite = bg;
  ActivateCanvasGroup(group);
  SetRaycaster(raycaster, true);
  EnableUILoops(loops);
}

void GameManager::DisableScreen(CanvasGroup* group, GraphicRaycaster* raycaster,
                                const std::vector<SimpleLoopUI*>& loops) {
  DeactivateCanvasGroup(group);
  SetRaycaster(raycaster, false);
  DisableUILoops(loops);
}

void GameManager::DisableCurStateInteraction() {
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  switch (GameState::curGameState) {
    case States::SplashScreen:
    case States::Tutorial: return;
    case States::Main: group = menuGroup, raycaster = menuRaycaster; break;
    case States::Game: group = gameCanvasGroup, raycaster = gameRaycaster; break;
    case States::Settings: group = settingsGroup, raycaster = settingsRaycaster; break;
    case States::SelectSkin: group = selectSkinGroup, raycaster = selectSkinRaycaster; break;
    case States::Restart: group = restartGroup, raycaster = restartRaycaster; break;
    case States::Languages: group = languagesGroup, raycaster = languagesRaycaster; break;
    case States::LeaderboardName: group = leaderboardNameGroup, raycaster = leaderboardNameRaycaster; break;
    case States::Leaderboard: group = leaderboardGroup, raycaster = leaderboardRaycaster; break;
    case States::LeaderboardLoading: group = leaderboardLoadingGroup, raycaster = leaderboardLoadingRaycaster; break;
    case States::LeaderboardSelect: group = leaderboardSelectGroup, raycaster = leaderboardSelectRaycaster; break;
  }
  SetGroupInteractable(group, false);
  SetRaycaster(raycaster, false);
}

void GameManager::SwitchOn(States state) {
  switch (state) {
    case States::SplashScreen: break;
    case States::Main: EnableMainMenu(); break;
    case States::Game: EnableGame(); break;
    case States::Settings: EnableSettingsMenu(); break;
    case States::SelectSkin: EnableSelectSkinMenu(); break;
    case States::Restart: EnableRestartMenu(); break;
    case States::Tutorial: {
      int shown = UserSaveData::userSaveData ? UserSaveData::userSaveData->tutorialShown() : tutorialShown;
      Log::Info(Str("Show Tutorial Game State ", shown));
      if (IsTargetMode())
        EnableTargetModeTutorial();
      else
        EnableTutorial();
      break;
    }
    case States::Languages: EnableLanguagessMenu(); break;
    case States::LeaderboardName: EnableLeaderboardNameMenu(); break;
    case States::Leaderboard: EnableLeaderboardMenu(); break;
    case States::LeaderboardLoading: EnableLeaderboardLoadingMenu(); break;
    case States::LeaderboardSelect: EnableLeaderboardSelectMenu(); break;
  }
}

void GameManager::SwitchOff(States state) {
  switch (state) {
    case States::SplashScreen: break;
    case States::Main: DisableMainMenu(); break;
    case States::Game: DisableGame(); break;
    case States::Settings: DisableSettingsMenu(); break;
    case States::SelectSkin: DisableSelectSkinMenu(); break;
    case States::Restart: DisableRestartMenu(); break;
    case States::Tutorial:
      if (IsTargetMode())
        DisableTargetModeTutorial();
      else
        DisableTutorial();
      break;
    case States::Languages: DisableLanguagesMenu(); break;
    case States::LeaderboardName: DisableLeaderboardNameMenu(); break;
    case States::Leaderboard: DisableLeaderboardMenu(); break;
    case States::LeaderboardLoading: DisableLeaderboardLoadingMenu(); break;
    case States::LeaderboardSelect: DisableLeaderboardSelectMenu(); break;
  }
}

// --- the plain screens ------------------------------------------------------------------------

void GameManager::EnableMainMenu() {
  if (!isSplashShowing) ShowVelmoraUI(true);
  EnableScreen(homeBG, menuGroup, menuRaycaster, menuLoops);
  for (LerpUI* lerp : menuBtnLerp)
    if (lerp) lerp->SetEnabled(true);
}

void GameManager::DisableMainMenu() {
  ShowVelmoraUI(false);
  DisableScreen(menuGroup, menuRaycaster, menuLoops);
  for (LerpUI* lerp : menuBtnLerp)
    if (lerp) lerp->SetEnabled(false);
}

void GameManager::EnableSettingsMenu() { EnableScreen(settingsBG, settingsGroup, settingsRaycaster, settingsLoops); }
void GameManager::DisableSettingsMenu() { DisableScreen(settingsGroup, settingsRaycaster, settingsLoops); }

void GameManager::EnableLanguagessMenu() {
  EnableScreen(settingsBG, languagesGroup, languagesRaycaster, languagesLoops);
}
void GameManager::DisableLanguagesMenu() { DisableScreen(languagesGroup, languagesRaycaster, languagesLoops); }

void GameManager::EnableLeaderboardNameMenu() {
  EnableScreen(leaderboardNameBG, leaderboardNameGroup, leaderboardNameRaycaster, leaderboardNameLoops);
}
void GameManager::DisableLeaderboardNameMenu() {
  DisableScreen(leaderboardNameGroup, leaderboardNameRaycaster, leaderboardNameLoops);
}

void GameManager::EnableLeaderboardMenu() {
  EnableScreen(leaderboardBG, leaderboardGroup, leaderboardRaycaster, leaderboardLoops);
}
void GameManager::DisableLeaderboardMenu() { DisableScreen(leaderboardGroup, leaderboardRaycaster, leaderboardLoops); }

void GameManager::EnableLeaderboardLoadingMenu() {
  EnableScreen(leaderboardBG, leaderboardLoadingGroup, leaderboardLoadingRaycaster, leaderboardLoadingLoops);
}
void GameManager::DisableLeaderboardLoadingMenu() {
  DisableScreen(leaderboardLoadingGroup, leaderboardLoadingRaycaster, leaderboardLoadingLoops);
}

void GameManager::EnableLeaderboardSelectMenu() {
  EnableScreen(leaderboardBG, leaderboardSelectGroup, leaderboardSelectRaycaster, leaderboardSelectLoops);
}
void GameManager::DisableLeaderboardSelectMenu() {
  DisableScreen(leaderboardSelectGroup, leaderboardSelectRaycaster, leaderboardSelectLoops);
}

void GameManager::DisableSelectSkinMenu() { DisableScreen(selectSkinGroup, selectSkinRaycaster, selectSkinLoops); }

// --- game, restart and skin screens (Part 1.2) ------------------------------------------------

void GameManager::EnableGame() {
  StartGameBackground();
  ActivateCanvasGroup(gameCanvasGroup);
  SetRaycaster(gameRaycaster, true);
  // Later: AnalyticsManager.RecordGameStartedEvent (the game-started event of the mode)
  if (IsTargetMode()) {
    PlaceAndActivate(target, {targetStartPos.x, targetStartPos.y, 0});
    // Later: TargetController.EnableTarget, the Target ball at the controller's ballStartPos
    //        out of the simulation, TargetController.hasTouched cleared (sets up the Target game)
    SetActive(topBorder, false);
    SetActive(shootBtn, false);
    SetActive(targetModeShadow, true);
  } else {
    PlaceAndActivate(ball, {0, -8, 0});
    if (BallController::instance) BallController::instance->hasTouched = false;
    SetActive(shootBtn, true);
    SetActive(topBorder, true);
    SetActive(shadow, true);
  }
  // Both nets pop in later, through the net spawner's entry.
  if (net) net->transform().localScale = {0, 0, 0};
  if (easyNet) easyNet->transform().localScale = {0, 0, 0};
  if (NetSpawner* spawner = NetSpawner::instance) {
    spawner->ResetNet();
    spawner->StopPowerUp();
    spawner->newNetWaitTime = kNewNetWaitTime;
    spawner->StartSequence(spawner->EnableNet(), "EnableNet");
  }
  const bool timerMode = IsTimerMode();
  SetActive(timer, timerMode);
  SetActive(ammoSlots, !timerMode);
  if (coinUIRectTransform) coinUIRectTransform->transform().localPosition = timerMode ? timerModePos : defaultPos;
  if (timerMode) {
    if (Timer* t = Timer::instance) {
      t->ResetTimer();
      if (t->handRectTransform) t->handRectTransform->transform().SetEulerAngles({0, 0, 360});
    }
  } else if (Ammo::instance) {
    Ammo::instance->ResetAmmo();
  }
  SetActive(resetBtn, !timerMode);  // the in-game replay exists only with a clip
  if (Score::instance) Score::instance->ResetScore();
  if (Coins* coins = Coins::instance) {
    coins->LoadUnusedSessionCoins();
    coins->lastGameCoins = 0;
  }
  if (PickupSpawner* pickups = PickupSpawner::instance) {
    pickups->ResetPickupSpawner();
    pickups->canStart = true;
  }
  // Later: ChallengesManager.EnableBanner (shows the challenge banner)
}

void GameManager::DisableGame() {
  DeactivateCanvasGroup(gameCanvasGroup);
  SetRaycaster(gameRaycaster, false);
  if (IsTargetMode()) {
    SetActive(target, false);
    // Later: TargetModeBallCollision.ballRB out of the simulation
    SetActive(targetModeBall, false);
    SetActive(targetModeShadow, false);
  } else {
    SetActive(ball, false);
    SetActive(shadow, false);
  }
  SetActive(net, false);
  SetActive(easyNet, false);
  if (IsTimerMode() && Timer::instance) Timer::instance->StopSequence("MoveHand");
  if (PickupSpawner::instance) PickupSpawner::instance->DisableAllPickups();
  DisableProjectilesInFlight();
  GameEnded();
}

void GameManager::GameEnded() {
  UserSaveData* save = UserSaveData::userSaveData;
  if (!save) {
    Log::Warning("GameManager: no save data; the game is not counted");
    return;
  }
  const int count = save->gamesCount() + 1;
  Log::Info(Str("games played ", count));
  save->SetGamesCount(count);
}

void GameManager::EnableTarget() {
  if (GameState::curGameState != States::Game || !IsTargetMode()) return;
  SetActive(target, true);
  // Later: TargetController.EnableTarget (makes the target ready)
  SetActive(targetModeShadow, true);
}

void GameManager::DisableProjectilesInFlight() {
  if (!ObjectPooler::instance) return;
  for (GameObject* obj : ObjectPooler::instance->pooledObjects)
    if (obj && (obj->CompareTag("Shell") || obj->CompareTag("Bullet"))) obj->SetActive(false);
}

void GameManager::EnableRestartMenu() {
  ClearBGColor();
  if (bgImage) bgImage->sprite = restartBG;
  if (Score::instance) Score::instance->RecordGameScore();
  // Later: AnalyticsManager.RecordDiamondsScoredEvent (the coins-scored event, Coins.lastGameCoins)
  SetActive(IsTargetMode() ? targetModeImg : bulletModeImg, true);
  ActivateCanvasGroup(restartGroup);
  SetRaycaster(restartRaycaster, true);
  SetRewardBarToRestartUI();
  // Later: GameReward.InitialiseRewardSlider started with 0.4 s on the reward bar (counts the
  //        game's coins into the bar, then the buttons' entry)
  EnableUILoops(restartLoops);
}

void GameManager::DisableRestartMenu() {
  DeactivateCanvasGroup(restartGroup);
  SetActive(targetModeImg, false);
  SetActive(bulletModeImg, false);
  SetRaycaster(restartRaycaster, false);
  ResetRestartButtons();
  DisableUILoops(restartLoops);
}

void GameManager::ResetRestartButtons() { SetScales(restartBtnTransforms, {0, 0, 0}); }

void GameManager::SetRewardBarToRestartUI() {
  // Later: GameReward.rewardSlider = restartSlider, GameReward.progressText = restartProgressTxt,
  //        GameReward.SetSlider(true) (the bar drawn from the coins of the game)
}

void GameManager::EnableSelectSkinMenu() {
  if (bgImage) bgImage->sprite = selectBallBG;
  EnableUILoops(selectSkinLoops);
  // Later: GameReward.getReward: the owed reward's branch (SyncWithCoins, the buttons by
  //        UnlockSkin.CanUnlockSkin, the full bar, the bar drawn here, the screen live)
  Coins* coins = Coins::instance;
  const int coinAmount = coins ? coins->coinAmount : 0;
  if (selectSkinProgressTxt) selectSkinProgressTxt->text = std::to_string(coinAmount);
  Log::Info("Can't stream");
  // Later: GameReward.rewardSlider / progressText = the skin screen's, GameReward.SetSlider(false)
  if (coins) coins->LoadUnusedSessionCoins();
  // Later: with coins waiting (Coins.sessionsCoins > 0) the buttons at scale 0 and
  //        GameReward.InitialiseRewardSlider(0.4 s), which makes the screen live when it ends.
  //        Until the bar exists the screen opens live, as with no coins waiting.
  SetScales(selectSkinBtnTransforms, {1, 1, 1});
  SetRaycaster(selectSkinRaycaster, true);
  const std::string progress = selectSkinProgressTxt ? selectSkinProgressTxt->text : std::string();
  Log::Info(Str(progress, " ", coinAmount, progress));  // the bar draws into the same text
  ActivateCanvasGroup(selectSkinGroup);
}

// --- tutorials (Part 1.3) ---------------------------------------------------------------------

void GameManager::EnableTutorial() {
  StartGameBackground();
  ActivateCanvasGroup(tutorialCanvasGroup);
  // Later: Ammo.ResetAmmo (fills the clip)
  SetActive(topBorder, true);
  SetRaycaster(tutorialRaycaster, true);
  PlaceAndActivate(ball, {0, -8, 0});
  if (BallController::instance) {
    BallController::instance->EnableTutorialHand();  // not yet Game: the tutorial's hand
    BallController::instance->hasTouched = false;
  }
  SetActive(tutorialShootBtn, true);
  SetActive(shadow, true);
  if (easyNet) {
    easyNet->transform().SetPosition({0, 2.55f, 0});
    easyNet->transform().localScale = {1.55f, 1.55f, 0};
    easyNet->SetActive(true);
  }
  // Later: NetSpawner.easyNetColliders enabled (the easy net's normal form)
}

void GameManager::DisableTutorial() {
  DeactivateCanvasGroup(tutorialCanvasGroup);
  SetRaycaster(tutorialRaycaster, false);
  SetActive(ball, false);
  SetActive(net, false);
  SetActive(easyNet, false);
  SetActive(shadow, false);
  // Later: TutorialManager.ResetTutorial (the tip back to its first-time state)
  // Later: ObjectPooler.pooledObjects walk (deactivates bullets and shells in flight)
}

void GameManager::EnableTargetModeTutorial() {
  StartGameBackground();
  ActivateCanvasGroup(tutorialCanvasGroup);
  // Later: Ammo.ResetAmmo (fills the clip)
  PlaceAndActivate(target, {targetStartPos.x, targetStartPos.y, 0});
  // Later: TargetController.EnableTarget (makes the target ready)
  SetRaycaster(tutorialRaycaster, false);  // the target reads the touches itself
  // Later: the Target ball at TargetController.ballStartPos, out of the simulation, activated
  SetActive(topBorder, false);
  // Later: TargetController.hasTouched cleared, TargetController.EnableTutorialHand
  SetActive(targetModeShadow, true);
  if (easyNet) {
    easyNet->transform().SetPosition({targetModeNetStartPos.x, targetModeNetStartPos.y, 0});
    easyNet->transform().localScale = {1.55f, 1.55f, 0};
    easyNet->SetActive(true);
  }
  // Later: NetSpawner.easyNetColliders enabled (the easy net's normal form)
  SetActive(tutorialShootBtn, false);
}

void GameManager::DisableTargetModeTutorial() {
  DeactivateCanvasGroup(tutorialCanvasGroup);
  // Later: TargetModeBallCollision.ballRB out of the simulation
  SetActive(targetModeBall, false);
  SetActive(net, false);
  SetActive(easyNet, false);
  SetActive(targetModeShadow, false);
  SetActive(target, false);
  // Later: ObjectPooler.pooledObjects walk (deactivates bullets and shells in flight)
}
