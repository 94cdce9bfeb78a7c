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
#include "flow/tutorial_manager.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/analytics_manager.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

using States = GameState::States;

namespace {
// The helpers here accept null, so each screen operation can name all its parts without testing
// which of them the scene has set.
void SetRaycaster(GraphicRaycaster* raycaster, bool on) {
  if (raycaster) raycaster->SetEnabled(on);
}
void SetActive(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void PlaceAndActivate(GameObject* obj, Vector3 position) {
  if (!obj) return;
  // The position is set before activation, so the object never becomes active at the place where
  // the last game left it.
  obj->transform().SetPosition(position);
  obj->SetActive(true);
}
// Scale 0 hides the buttons but leaves their objects active, so an animation can bring them in by
// raising the scale alone.
void SetScales(const std::vector<RectTransform*>& transforms, Vector3 scale) {
  for (RectTransform* t : transforms)
    if (t) t->transform().localScale = scale;
}
void EnableColliders(const std::vector<Collider2D*>* colliders) {
  if (!colliders) return;
  for (Collider2D* c : *colliders)
    if (c) c->SetEnabled(true);
}
void TargetBallOutOfSimulation() {
  if (TargetModeBallCollision::instance && TargetModeBallCollision::instance->ballRB)
    TargetModeBallCollision::instance->ballRB->SetSimulated(false);
}
// The mode is read afresh at each call, and switching a game or tutorial off picks its objects by
// it. It must therefore stay the same from switch-on to switch-off: a game begun with the bullet
// ball and ended in Target mode would leave that ball active.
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

// Only the sprite of the shared background is set here. Its colour belongs to the transition,
// which turns it white for every state except Game and Tutorial. Each part is skipped on its own
// when unset, so a half-wired screen still gets the rest.
void GameManager::EnableScreen(const Sprite* bg, CanvasGroup* group, GraphicRaycaster* raycaster,
                               const std::vector<SimpleLoopUI*>& loops) {
  if (bgImage) bgImage->sprite = bg;
  ActivateCanvasGroup(group);
  SetRaycaster(raycaster, true);
  EnableUILoops(loops);
}

// The background keeps its sprite, since the next screen brings its own. The group, raycaster and
// loops must be the ones given to EnableScreen, or part of the old screen would stay live.
void GameManager::DisableScreen(CanvasGroup* group, GraphicRaycaster* raycaster,
                                const std::vector<SimpleLoopUI*>& loops) {
  DeactivateCanvasGroup(group);
  SetRaycaster(raycaster, false);
  DisableUILoops(loops);
}

// Runs as the cover starts, well before SwitchOff. Alpha and loops are untouched, so the screen
// still looks alive while its buttons no longer respond and cannot start a second change during
// the wait.
void GameManager::DisableCurStateInteraction() {
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  switch (GameState::curGameState) {
    case States::SplashScreen:
    // The return leaves the tutorial's input as it is through the wait; its own switch-off deals
    // with it.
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

// Runs while curGameState still holds the old state, so code reached from here must not expect to
// read the new one. The tutorial hands depend on this order.
void GameManager::SwitchOn(States state) {
  switch (state) {
    case States::SplashScreen: break;
    case States::Main: EnableMainMenu(); break;
    case States::Game: EnableGame(); break;
    case States::Settings: EnableSettingsMenu(); break;
    case States::SelectSkin: EnableSelectSkinMenu(); break;
    case States::Restart: EnableRestartMenu(); break;
    case States::Tutorial: {
      // The value is only logged. Which tutorial opens depends on the game mode alone, whether or
      // not one was shown before.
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

// The mirror of SwitchOn: a state added to one switch needs its counterpart in the other, or its
// screen would stay up under the next.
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
  // TransitionOut has already hidden a visible overlay before covering. This call also hides it
  // when the menu is switched off directly.
  ShowVelmoraUI(false);
  DisableScreen(menuGroup, menuRaycaster, menuLoops);
  for (LerpUI* lerp : menuBtnLerp)
    if (lerp) lerp->SetEnabled(false);
}

void GameManager::EnableSettingsMenu() { EnableScreen(settingsBG, settingsGroup, settingsRaycaster, settingsLoops); }
void GameManager::DisableSettingsMenu() { DisableScreen(settingsGroup, settingsRaycaster, settingsLoops); }

// Languages shares the settings background, so moving between the two changes the group but not
// the picture.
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

// The loading, select and result screens of the leaderboard share one background; only the name
// screen has its own.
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

// The button scales stay as they are, because each path through EnableSelectSkinMenu sets them
// again.
void GameManager::DisableSelectSkinMenu() { DisableScreen(selectSkinGroup, selectSkinRaycaster, selectSkinLoops); }

// --- game, restart and skin screens ------------------------------------------------

void GameManager::EnableGame() {
  StartGameBackground();
  ActivateCanvasGroup(gameCanvasGroup);
  SetRaycaster(gameRaycaster, true);
  if (AnalyticsManager::instance) AnalyticsManager::instance->RecordGameStartedEvent();
  if (IsTargetMode()) {
    PlaceAndActivate(target, {targetStartPos.x, targetStartPos.y, 0});
    // The ball's start position is kept by the controller, so without a controller the ball is
    // neither placed nor activated.
    if (TargetController* tc = TargetController::instance) {
      tc->EnableTarget();
      // The ball hangs above the screen until the first touch lets it fall.
      PlaceAndActivate(targetModeBall, {tc->ballStartPos.x, tc->ballStartPos.y, 0});
      // Out of simulation the body is not moved by gravity, so the ball keeps the position just
      // given to it.
      if (TargetModeBallCollision::instance && TargetModeBallCollision::instance->ballRB)
        TargetModeBallCollision::instance->ballRB->SetSimulated(false);
      tc->hasTouched = false;
    }
    SetActive(topBorder, false);
    SetActive(shootBtn, false);
    SetActive(targetModeShadow, true);
  } else {
    PlaceAndActivate(ball, {0, -8, 0});
    // Clears the touch of the last game, so the new one begins as untouched.
    if (BallController::instance) BallController::instance->hasTouched = false;
    SetActive(shootBtn, true);
    SetActive(topBorder, true);
    SetActive(shadow, true);
  }
  // Both nets pop in later, through the net spawner's entry.
  if (net) net->transform().localScale = {0, 0, 0};
  if (easyNet) easyNet->transform().localScale = {0, 0, 0};
  if (NetSpawner* spawner = NetSpawner::instance) {
    // The reset and the end of any power-up come before the entry starts, so the entry does not
    // work on leftovers of the last game. The wait time is also stored first, so that it is in
    // place when the sequence begins.
    spawner->ResetNet();
    spawner->StopPowerUp();
    spawner->newNetWaitTime = kNewNetWaitTime;
    spawner->StartSequence(spawner->EnableNet(), "EnableNet");
  }
  // Read once, so that the timer, the ammo slots, the coin position and the replay button all
  // agree. Exactly one of countdown and clip is in use.
  const bool timerMode = IsTimerMode();
  SetActive(timer, timerMode);
  SetActive(ammoSlots, !timerMode);
  if (coinUIRectTransform) coinUIRectTransform->transform().localPosition = timerMode ? timerModePos : defaultPos;
  if (timerMode) {
    if (Timer* t = Timer::instance) {
      t->ResetTimer();
      // A turn of 360 degrees looks the same as 0, so the hand starts upright in its unrotated
      // position.
      if (t->handRectTransform) t->handRectTransform->transform().SetEulerAngles({0, 0, 360});
    }
  } else if (Ammo::instance) {
    Ammo::instance->ResetAmmo();
  }
  SetActive(resetBtn, !timerMode);  // the in-game replay exists only with a clip
  if (Score::instance) Score::instance->ResetScore();
  if (Coins* coins = Coins::instance) {
    coins->LoadUnusedSessionCoins();
    // EnableRestartMenu reports this number when the game is over, so it has to start at 0 to hold
    // the coins of one game only.
    coins->lastGameCoins = 0;
  }
  if (PickupSpawner* pickups = PickupSpawner::instance) {
    pickups->ResetPickupSpawner();
    // Set after the reset, so the spawner ends up allowed to start whatever the reset does to the
    // flag.
    pickups->canStart = true;
  }
  if (ChallengesManager* c = ChallengesManager::instance) c->StartSequence(c->EnableBanner(), "EnableBanner");
}

// Score and coins are left untouched: when the restart screen follows, it is switched on after
// this and still has to record them. They are cleared by the next EnableGame.
void GameManager::DisableGame() {
  DeactivateCanvasGroup(gameCanvasGroup);
  SetRaycaster(gameRaycaster, false);
  if (IsTargetMode()) {
    SetActive(target, false);
    // The body leaves the simulation before its object is hidden, so the ball is already at rest
    // when it is next activated.
    TargetBallOutOfSimulation();
    SetActive(targetModeBall, false);
    SetActive(targetModeShadow, false);
  } else {
    SetActive(ball, false);
    SetActive(shadow, false);
  }
  SetActive(net, false);
  SetActive(easyNet, false);
  // The countdown's hand moves in a sequence of its own, which hiding the game canvas does not
  // stop. It is ended by name, and only in timer mode, where the countdown is used.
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
  // Counts every switch-off of the game screen, whatever ended the game. A saved 41 is logged and
  // stored as 42.
  const int count = save->gamesCount() + 1;
  Log::Info(Str("games played ", count));
  save->SetGamesCount(count);
}

void GameManager::EnableTarget() {
  // The tests keep a replay request from showing the target on another screen or in a bullet game.
  // Unlike EnableGame, this method does not itself move the target back to targetStartPos.
  if (GameState::curGameState != States::Game || !IsTargetMode()) return;
  SetActive(target, true);
  if (TargetController::instance) TargetController::instance->EnableTarget();
  SetActive(targetModeShadow, true);
}

// Deactivates and does not destroy, because the pool keeps these objects in its list for reuse.
// Pooled objects with other tags are not touched.
void GameManager::DisableProjectilesInFlight() {
  if (!ObjectPooler::instance) return;
  for (GameObject* obj : ObjectPooler::instance->pooledObjects)
    if (obj && (obj->CompareTag("Shell") || obj->CompareTag("Bullet"))) obj->SetActive(false);
}

// Runs after DisableGame in the same change, so the score and coins read here are the final ones.
// The bar must be lent to this screen before the count starts, or the count would draw into the
// slider of the screen that used it last.
void GameManager::EnableRestartMenu() {
  ClearBGColor();
  if (bgImage) bgImage->sprite = restartBG;
  if (Score::instance) Score::instance->RecordGameScore();
  if (AnalyticsManager::instance && Coins::instance)
    AnalyticsManager::instance->RecordDiamondsScoredEvent(Coins::instance->lastGameCoins);
  SetActive(IsTargetMode() ? targetModeImg : bulletModeImg, true);
  ActivateCanvasGroup(restartGroup);
  SetRaycaster(restartRaycaster, true);
  SetRewardBarToRestartUI();
  // The game's coins count into the bar (after a completed challenge's celebration), then the
  // buttons come in.
  if (GameReward::instance) GameReward::instance->StartRestartCount();
  EnableUILoops(restartLoops);
}

void GameManager::DisableRestartMenu() {
  DeactivateCanvasGroup(restartGroup);
  // Both pictures are hidden without asking the mode, so this stays right even if the mode was
  // changed while the restart screen was up.
  SetActive(targetModeImg, false);
  SetActive(bulletModeImg, false);
  SetRaycaster(restartRaycaster, false);
  // Puts the buttons back to hidden, so the next restart screen does not show them before its
  // count has run.
  ResetRestartButtons();
  DisableUILoops(restartLoops);
}

void GameManager::ResetRestartButtons() { SetScales(restartBtnTransforms, {0, 0, 0}); }

void GameManager::SetRewardBarToRestartUI() {
  // One GameReward serves two screens through these pointers, and the screen enabled last holds
  // them. They are assigned before SetSlider, so that it draws into this screen's bar.
  if (GameReward* r = GameReward::instance) {
    r->rewardSlider = restartSlider;
    r->progressText = restartProgressTxt;
    r->SetSlider(true);  // the bar starts from the balance before this game's coins
  }
}

// Three cases set up the bar and the buttons. A skin that is owed shows a full bar. With no coins
// waiting, the balance is shown and the buttons are live at once. With coins waiting, the buttons
// stay hidden and the raycaster is not enabled here, so the screen ignores touches until the count
// ends.
void GameManager::EnableSelectSkinMenu() {
  if (bgImage) bgImage->sprite = selectBallBG;
  EnableUILoops(selectSkinLoops);
  Coins* coins = Coins::instance;
  const int coinAmount = coins ? coins->coinAmount : 0;
  GameReward* reward = GameReward::instance;
  if (reward && reward->getReward) {
    // A skin is owed: the full bar, and the buttons only once a skin has been unlocked.
    reward->SyncWithCoins();
    // While a skin can still be unlocked the buttons are at scale 0; with none to unlock, or no
    // UnlockSkin at all, they show at once so the player can leave.
    const bool locked = UnlockSkin::instance && UnlockSkin::instance->CanUnlockSkin();
    SetScales(selectSkinBtnTransforms, locked ? Vector3{0, 0, 0} : Vector3{1, 1, 1});
    if (selectSkinSlider) {
      // The maximum is set before the value, so the value is measured against the new range. With
      // a maxValue of 100 the slider runs to 100, stands at 100 and the text reads 100.
      selectSkinSlider->maxValue = static_cast<float>(reward->maxValue);
      selectSkinSlider->SetValue(static_cast<float>(reward->maxValue));
    }
    if (selectSkinProgressTxt) selectSkinProgressTxt->text = std::to_string(reward->maxValue);
    reward->rewardSlider = selectSkinSlider;
    reward->progressText = selectSkinProgressTxt;
    SetRaycaster(selectSkinRaycaster, true);
  } else {
    if (selectSkinProgressTxt) selectSkinProgressTxt->text = std::to_string(coinAmount);
    Log::Info("Can't stream");
    if (reward) {
      reward->rewardSlider = selectSkinSlider;
      reward->progressText = selectSkinProgressTxt;
      reward->SetSlider(false);
    }
    // Has to come before the test below, which decides by the sessionsCoins that this call loads.
    if (coins) coins->LoadUnusedSessionCoins();
    // Without a reward object nothing would count the coins in and then make the screen live, so
    // that case is opened here as well. With 5 waiting coins and a reward object the count runs
    // first; with 0 it is skipped.
    if (!coins || coins->sessionsCoins <= 0 || !reward) {
      SetScales(selectSkinBtnTransforms, {1, 1, 1});
      SetRaycaster(selectSkinRaycaster, true);
    } else {
      // The waiting coins count in first; the bar makes the screen live when it ends.
      SetScales(selectSkinBtnTransforms, {0, 0, 0});
      reward->StartRewardCount(0.4f);
    }
  }
  const std::string progress = selectSkinProgressTxt ? selectSkinProgressTxt->text : std::string();
  Log::Info(Str(progress, " ", coinAmount, progress));  // the bar draws into the same text
  // Done in all three cases, and last, so the group becomes visible with its bar, text and buttons
  // already set.
  ActivateCanvasGroup(selectSkinGroup);
}

// --- tutorials ---------------------------------------------------------------------

void GameManager::EnableTutorial() {
  StartGameBackground();
  ActivateCanvasGroup(tutorialCanvasGroup);
  if (Ammo::instance) Ammo::instance->ResetAmmo();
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
    // Position and scale are both set because the spawner's entry is not used here and EnableGame
    // leaves this net at scale 0, where it would be active but invisible.
    easyNet->transform().SetPosition({0, 2.55f, 0});
    easyNet->transform().localScale = {1.55f, 1.55f, 0};
    easyNet->SetActive(true);
  }
  // The net is put up by hand here, so its colliders are switched on by hand too.
  EnableColliders(NetSpawner::instance ? &NetSpawner::instance->easyNetColliders : nullptr);
}

// Does not call GameEnded, so a tutorial is not added to the saved games count.
void GameManager::DisableTutorial() {
  DeactivateCanvasGroup(tutorialCanvasGroup);
  SetRaycaster(tutorialRaycaster, false);
  SetActive(ball, false);
  SetActive(net, false);
  SetActive(easyNet, false);
  SetActive(shadow, false);
  // The tips live on the tutorial canvas and are reset as it closes, so the next tutorial does not
  // resume in the middle.
  if (tutorialCanvasGroup)
    if (auto* tips = tutorialCanvasGroup->GetComponent<TutorialManager>()) tips->ResetTutorial();
  DisableProjectilesInFlight();
}

// The Target counterpart of EnableTutorial. It uses the same canvas and the same easy net, but
// places the net at targetModeNetStartPos and hides the top border and the shoot button, which the
// bullet tutorial shows.
void GameManager::EnableTargetModeTutorial() {
  StartGameBackground();
  ActivateCanvasGroup(tutorialCanvasGroup);
  if (Ammo::instance) Ammo::instance->ResetAmmo();  // the tutorial's kicks need a loaded clip
  PlaceAndActivate(target, {targetStartPos.x, targetStartPos.y, 0});
  TargetController* tc = TargetController::instance;
  if (tc) tc->EnableTarget();
  SetRaycaster(tutorialRaycaster, false);  // the target reads the touches itself
  if (targetModeBall && tc) {
    targetModeBall->transform().SetPosition({tc->ballStartPos.x, tc->ballStartPos.y, 0});
    // Taken out of simulation before activation, so the ball cannot start to fall from its place
    // above the screen.
    if (targetModeBallRB) targetModeBallRB->SetSimulated(false);
    targetModeBall->SetActive(true);
  }
  SetActive(topBorder, false);
  if (tc) {
    tc->hasTouched = false;
    tc->EnableTutorialHand();  // not yet Tutorial: the tutorial screen's hand
  }
  SetActive(targetModeShadow, true);
  if (easyNet) {
    easyNet->transform().SetPosition({targetModeNetStartPos.x, targetModeNetStartPos.y, 0});
    easyNet->transform().localScale = {1.55f, 1.55f, 0};
    easyNet->SetActive(true);
  }
  EnableColliders(NetSpawner::instance ? &NetSpawner::instance->easyNetColliders : nullptr);
  SetActive(tutorialShootBtn, false);
}

// The raycaster needs no switch here, since EnableTargetModeTutorial has already turned it off.
void GameManager::DisableTargetModeTutorial() {
  DeactivateCanvasGroup(tutorialCanvasGroup);
  // As in DisableGame, the body is stopped before its object is hidden.
  TargetBallOutOfSimulation();
  SetActive(targetModeBall, false);
  SetActive(net, false);
  SetActive(easyNet, false);
  SetActive(targetModeShadow, false);
  SetActive(target, false);
  DisableProjectilesInFlight();
}
