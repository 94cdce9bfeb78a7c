// The game session: what entering the game screen sets up (clip or countdown, score, coins,
// pickups, net), what leaving it clears and counts, the in-game target replay and the skin
// screen without a reward.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "tests/flow/flow_fixture.h"
#include "tests/support/play_field.h"

namespace {

using States = GameState::States;
using Modes = GameMode::Modes;
// EnterNet timing rests on this being exact: Go returns on the very frame in which the new screen
// switched on, and the net test counts its 17 and 18 frames from there. A larger value would eat
// into that wait and make the net seem early.
constexpr int kSwitchFrames = 54;  // 0.9 s at 60 frames per second
// The two places differ only in the sign of x, so a test can tell from the coin display which of
// them the game screen applied.
const Vector3 kTimerModePos{-300, 850, 0};
const Vector3 kDefaultPos{300, 850, 0};

// Builds a whole small game by hand: screens, play field, gameplay components and the manager that
// switches them. Tests spoil or set some state, move between screens with Go, and read the result
// straight from the components through the raw pointers below, which point at objects in the
// scene.
class SessionTest : public ::testing::Test {
 protected:
  // The order matters. The preference store is installed before the components are created, the
  // screens come first because the timer's hand hangs under the canvas, and the play field
  // precedes the gameplay because the net spawner reads both nets. Wire fills in the manager's
  // references before the first frame runs.
  SessionTest() {
    PlayerPrefs::Install(&store);
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    settings = &scene.CreateGameObject("Settings").AddComponent<Settings>();
    BuildScreens();
    BuildPlayField();
    BuildGameplay();
    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    Wire();
    scene.Frame();
  }
  // The store is a member and dies after this body, so PlayerPrefs must let go of it here. The
  // game mode is static and outlives the fixture; without the reset a target game in one test
  // would change the mode of the next.
  ~SessionTest() override {
    PlayerPrefs::Install(nullptr);
    GameMode::curGameMode = Modes::BulletMode;
  }

  // Makes a screen that starts hidden and deaf to input, so when a test finds one visible it was
  // the manager that showed it. The pair is unpacked with std::tie into the fixture's group and
  // raycaster pointers.
  std::pair<CanvasGroup*, GraphicRaycaster*> Screen(const char* name) {
    GameObject& obj = scene.CreateGameObject(name, canvas);
    obj.AddComponent<RectTransform>();
    CanvasGroup& group = obj.AddComponent<CanvasGroup>();
    GameManager::DeactivateCanvasGroup(&group);
    GraphicRaycaster& raycaster = obj.AddComponent<GraphicRaycaster>();
    raycaster.SetEnabled(false);
    return {&group, &raycaster};
  }

  RectTransform& UiChild(const char* name, GameObject* parent) {
    return scene.CreateGameObject(name, parent).AddComponent<RectTransform>();
  }

  // The canvas must exist before the first call to Screen or UiChild, since both hang their
  // objects under it.
  void BuildScreens() {
    canvas = &scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject& cover = scene.CreateGameObject("Transition");
    Animation& coverAnim = cover.AddComponent<Animation>();
    // With automatic play off, the cover moves only when a transition starts it.
    coverAnim.playAutomatically = false;
    coverAnim.AddClip(flow_test::HoldClip("TransitionPop"));
    coverAnim.AddClip(flow_test::HoldClip("TransitionOut"));
    cover.AddComponent<Transition>().transitionAnims = {&coverAnim};
    std::tie(menuGroup, menuRaycaster) = Screen("Main");
    std::tie(gameGroup, gameRaycaster) = Screen("Game");
    std::tie(restartGroup, restartRaycaster) = Screen("Restart");
    std::tie(skinGroup, skinRaycaster) = Screen("SelectSkin");
    // The buttons may share a name because they are reached by pointer through the vectors, not
    // looked up like the play field objects.
    for (int i = 0; i < 2; ++i) skinButtons.push_back(&UiChild("SkinBtn", canvas));
    for (int i = 0; i < 3; ++i) restartButtons.push_back(&UiChild("RestartBtn", canvas));
    skinProgressTxt = &scene.CreateGameObject("SkinProgress", canvas).AddComponent<Text>();
    coinUI = &UiChild("CoinUI", canvas);
  }

  // The objects that the game screen switches on and off.
  void BuildPlayField() {
    // These names are the keys that Wire and the tests pass to Field, so a rename has to be made
    // in all places. Everything starts inactive, which means that an active object was switched on
    // by the game screen.
    for (const char* name : {"Ball", "Shadow", "TopBorder", "ShootBtn", "Timer", "AmmoSlots", "ResetBtn",
                             "Target", "TargetModeShadow", "TargetModeBall"}) {
      GameObject& obj = scene.CreateGameObject(name);
      obj.SetActive(false);
      field.push_back(&obj);
    }
    net = &scene.CreateGameObject("Net");
    easyNet = &scene.CreateGameObject("EasyNet");
    // Both nets get the same clip name but an Animation each, so a test can tell which of the two
    // came in.
    for (GameObject* n : {net, easyNet}) {
      Animation& a = n->AddComponent<Animation>();
      a.playAutomatically = false;
      a.AddClip(flow_test::HoldClip("NetIn"));
      n->SetActive(false);
    }
  }
  // Finds a play field object by exact name, giving null for an unknown one. Callers use the
  // result without a check, so the name must be in the list of BuildPlayField. The nets are not in
  // it and have their own members.
  GameObject* Field(const char* name) {
    for (GameObject* obj : field)
      if (obj->name == name) return obj;
    return nullptr;
  }

  void BuildGameplay() {
    GameObject& scoreObj = scene.CreateGameObject("Score");
    score = &test_support::AddTunedScore(scoreObj);
    score->scoreTxt = &scene.CreateGameObject("ScoreTxt").AddComponent<Text>();
    coins = &scene.CreateGameObject("Coins").AddComponent<Coins>();

    ammo = &scene.CreateGameObject("Ammo").AddComponent<Ammo>();
    // The first entry test expects exactly this many rounds after entering a clip game, starting
    // from an empty clip.
    ammo->maxAmmo = 6;

    GameObject& timerObj = scene.CreateGameObject("TimerLogic");
    timer = &timerObj.AddComponent<Timer>();
    // A fresh countdown must read this value; the entry test leaves 5 behind to show that it was
    // refilled.
    timer->maxTime = 10;
    timer->minTime = 4;
    timer->decreaseAmount = 0.5f;
    timer->freezeLength = 3;
    hand = &UiChild("Hand", canvas);
    timer->handRectTransform = hand;

    netSpawner = &scene.CreateGameObject("NetSpawner").AddComponent<NetSpawner>();
    // The nets' animations and transforms are taken here, so BuildPlayField has to run before this
    // method.
    netSpawner->netAnim = net->GetComponent<Animation>();
    netSpawner->netTransform = &net->transform();
    netSpawner->easyNetAnim = easyNet->GetComponent<Animation>();
    netSpawner->easyNetTransform = &easyNet->transform();
    netSpawner->xOffset = netSpawner->yOffset = netSpawner->bigNet_xOffset = 1;
    netSpawner->pickupOffset = 2;
    netSpawner->powerUpLength = 8;
    netSpawner->powerUpWarningTime = 6;
    netSpawner->flashWait = 0.1f;

    pickups = &scene.CreateGameObject("PickupSpawner").AddComponent<PickupSpawner>();
    pickups->minSpawnWait = pickups->maxSpawnWait = 100;  // nothing spawns during a test
    pickups->lifetime = 5;
    pickups->warningTime = 3;
    pickups->flashWait = 0.1f;
    pickups->xOffset = pickups->yOffset = pickups->netOffset = 1;
    pickups->reloadTimerLength = pickups->scaleTimerLength = 10;
    pickups->unlimitedTimerLength = pickups->clockTimerLength = 10;

    ObjectPooler& pool = scene.CreateGameObject("ObjectPooler").AddComponent<ObjectPooler>();
    for (const char* tag : {"Bullet", "Shell", "PlusCoin"}) {
      // The tag is captured by value. It points at a string literal, which lives as long as the
      // program, so the factory may still be called after this loop has ended. Objects are made
      // inactive because InFlight counts the active ones.
      pool.poolItems.push_back({[tag](Scene& s) -> GameObject& {
                                  GameObject& o = s.CreateGameObject(tag);
                                  o.tag = tag;
                                  o.SetActive(false);
                                  return o;
                                },
                                2});
    }
    pooler = &pool;
  }

  // Hands the manager each object it switches. A new field that the game screen touches needs its
  // line here, before the last call shows the menu and before the constructor runs the first
  // frame.
  void Wire() {
    gm->menuGroup = menuGroup;
    gm->menuRaycaster = menuRaycaster;
    gm->gameCanvasGroup = gameGroup;
    gm->gameRaycaster = gameRaycaster;
    gm->restartGroup = restartGroup;
    gm->restartRaycaster = restartRaycaster;
    gm->selectSkinGroup = skinGroup;
    gm->selectSkinRaycaster = skinRaycaster;
    gm->selectSkinBtnTransforms = skinButtons;
    gm->restartBtnTransforms = restartButtons;
    gm->selectSkinProgressTxt = skinProgressTxt;
    gm->gameColors = {Color::Hex(0xBDE3FF), Color::Hex(0xC8F2DC)};
    gm->ball = Field("Ball");
    gm->shadow = Field("Shadow");
    gm->topBorder = Field("TopBorder");
    gm->shootBtn = Field("ShootBtn");
    gm->timer = Field("Timer");
    gm->ammoSlots = Field("AmmoSlots");
    gm->resetBtn = Field("ResetBtn");
    gm->target = Field("Target");
    gm->targetModeShadow = Field("TargetModeShadow");
    gm->targetModeBall = Field("TargetModeBall");
    // Two coordinates only; the target game test expects the target at (0, -6, 0).
    gm->targetStartPos = {0, -6};
    gm->net = net;
    gm->easyNet = easyNet;
    gm->coinUIRectTransform = coinUI;
    gm->timerModePos = kTimerModePos;
    gm->defaultPos = kDefaultPos;
    // Each test thus begins at the main menu, with the other screens still closed as Screen left
    // them.
    gm->EnableMainMenu();
  }

  // Starts the switch to a screen and runs frames until it has happened. Work that the new screen
  // delays further, such as the net's entry, is still pending on return.
  void Go(States s) {
    gm->StartSequence(gm->GameStateTransition(s));
    scene.Frames(kSwitchFrames);
  }
  // Counts the active pooled objects with this tag; the bool adds 0 or 1 to the sum.
  int InFlight(const char* tag) {
    int n = 0;
    for (GameObject* o : pooler->pooledObjects) n += o->CompareTag(tag) && o->activeSelf();
    return n;
  }

  // Declared before the scene so that it is destroyed after it, as members go in reverse order.
  MemoryPreferenceStore store;
  Scene scene;
  UserSaveData* save = nullptr;
  Settings* settings = nullptr;
  GameManager* gm = nullptr;
  GameObject* canvas = nullptr;
  CanvasGroup *menuGroup = nullptr, *gameGroup = nullptr, *restartGroup = nullptr, *skinGroup = nullptr;
  GraphicRaycaster *menuRaycaster = nullptr, *gameRaycaster = nullptr, *restartRaycaster = nullptr,
                   *skinRaycaster = nullptr;
  std::vector<RectTransform*> skinButtons, restartButtons;
  Text* skinProgressTxt = nullptr;
  RectTransform* coinUI = nullptr;
  RectTransform* hand = nullptr;
  std::vector<GameObject*> field;
  GameObject* net = nullptr;
  GameObject* easyNet = nullptr;
  Score* score = nullptr;
  Coins* coins = nullptr;
  Ammo* ammo = nullptr;
  Timer* timer = nullptr;
  NetSpawner* netSpawner = nullptr;
  PickupSpawner* pickups = nullptr;
  ObjectPooler* pooler = nullptr;
};

TEST_F(SessionTest, EnteringAGameStartsFromACleanSlateWithTheClipOrTheCountdown) {
  // Both modes run in one fixture, so the second pass also enters after a finished game. Each pass
  // first dirties every value it is going to check, otherwise a default could pass for a reset.
  for (bool timerMode : {false, true}) {
    SCOPED_TRACE(timerMode ? "timer mode" : "clip mode");
    settings->timerModeOn = timerMode;
    // What the last game left behind.
    score->AddScore(7);
    ammo->ammoCount = 0;
    ammo->overtime = true;
    timer->curTime = 5;
    timer->overtime = true;
    timer->startTimer = true;
    hand->transform().localEulerAngles = {0, 0, 120};
    // Nine old session coins and four unused ones must give 4, not 9 or 13: the session starts
    // from the unused coins alone.
    coins->sessionsCoins = 9;
    coins->lastGameCoins = 3;
    save->SetUnusedCoins(4);
    pickups->spawnTimer = 7;
    netSpawner->newNetWaitTime = 2;
    net->transform().localScale = easyNet->transform().localScale = {1, 1, 1};

    Go(States::Game);
    EXPECT_EQ(GameState::curGameState, States::Game);
    EXPECT_EQ(score->CurrentScore(), 0);
    // The score text is padded to two digits, so zero reads "00".
    EXPECT_EQ(score->scoreTxt->text, "00");
    EXPECT_EQ(coins->sessionsCoins, 4);
    EXPECT_EQ(coins->lastGameCoins, 0);
    EXPECT_TRUE(pickups->canStart);
    EXPECT_EQ(pickups->spawnTimer, 0);
    // This is the delay that the next test measures as 18 frames.
    EXPECT_FLOAT_EQ(netSpawner->newNetWaitTime, 0.3f);
    EXPECT_TRUE(ApproxEqual(net->transform().localScale, Vector3(0, 0, 0)));
    EXPECT_TRUE(ApproxEqual(easyNet->transform().localScale, Vector3(0, 0, 0)));

    EXPECT_EQ(Field("Timer")->activeSelf(), timerMode);
    EXPECT_EQ(Field("AmmoSlots")->activeSelf(), !timerMode);
    EXPECT_EQ(Field("ResetBtn")->activeSelf(), !timerMode);
    EXPECT_TRUE(ApproxEqual(coinUI->transform().localPosition, timerMode ? kTimerModePos : kDefaultPos));
    if (timerMode) {
      EXPECT_FLOAT_EQ(timer->curTime, 10);
      EXPECT_FALSE(timer->overtime);
      EXPECT_FALSE(timer->startTimer);
      // The hand is put at a full turn rather than at 0, and the angle is compared as stored,
      // without wrapping. Leaving it at 120 would show the last game's time.
      EXPECT_FLOAT_EQ(hand->transform().localEulerAngles.z, 360);
      EXPECT_EQ(ammo->ammoCount, 0);  // the clip is not used
    } else {
      EXPECT_EQ(ammo->ammoCount, 6);
      EXPECT_FALSE(ammo->overtime);
      EXPECT_FLOAT_EQ(timer->curTime, 5);  // the countdown is not used
    }
    // Back to the menu, so that the next pass makes a real entry into the game screen.
    Go(States::Main);
  }
}

TEST_F(SessionTest, TheNetComesIn0_3sAfterTheGameStarts) {
  gm->StartSequence(gm->GameStateTransition(States::Game));
  scene.Frames(kSwitchFrames);  // the frame in which the game screen switched on
  Animation* easyAnim = easyNet->GetComponent<Animation>();
  EXPECT_TRUE(easyNet->activeSelf());
  // 17 frames are about 0.283 s, just short of the 0.3 s wait, so the clip must not have begun.
  scene.Frames(17);
  EXPECT_FALSE(easyAnim->IsPlaying("NetIn"));
  scene.Frame();  // 18 frames = 0.3 s
  EXPECT_TRUE(easyAnim->IsPlaying("NetIn"));
  EXPECT_FALSE(net->GetComponent<Animation>()->isPlaying());  // hard mode is off
}

// The count hangs on leaving the game screen, not on where the player goes. Two games with
// different exits give 2, and the later step from the restart screen to the menu must add neither
// a count nor a log line.
TEST_F(SessionTest, LeavingTheGameCountsItWhicheverWayItGoes) {
  LogCapture log;
  Go(States::Game);
  Go(States::Main);  // the home button
  EXPECT_EQ(save->gamesCount(), 1);
  EXPECT_TRUE(log.Contains("games played 1"));
  Go(States::Game);
  Go(States::Restart);  // game over
  EXPECT_EQ(save->gamesCount(), 2);
  EXPECT_TRUE(log.Contains("games played 2"));
  Go(States::Main);  // leaving another screen counts nothing
  EXPECT_EQ(save->gamesCount(), 2);
  EXPECT_EQ(log.Count("games played"), 2);
}

TEST_F(SessionTest, LeavingTheGameClearsShotsPickupsAndTheRunningCountdown) {
  settings->timerModeOn = true;
  Go(States::Game);
  // Each object is activated before the next is requested, so the pool must find another bullet
  // for the second request. The assertion below confirms that two separate ones are out.
  for (const char* tag : {"Bullet", "Bullet", "Shell", "PlusCoin"}) pooler->GetPooledObject(tag)->SetActive(true);
  ASSERT_EQ(InFlight("Bullet"), 2);
  SequenceHandle moveHand = timer->StartSequence(timer->MoveHand(), "MoveHand");
  // Without this check, a countdown that had never started would look the same as one stopped on
  // leaving.
  ASSERT_TRUE(timer->IsSequenceRunning(moveHand));

  Go(States::Main);
  EXPECT_EQ(InFlight("Bullet"), 0);
  EXPECT_EQ(InFlight("Shell"), 0);
  EXPECT_EQ(InFlight("PlusCoin"), 1);  // only bullets and shells are in flight
  EXPECT_FALSE(timer->IsSequenceRunning(moveHand));
  EXPECT_FALSE(pickups->canStart);
  EXPECT_FALSE(net->activeSelf());
  EXPECT_FALSE(easyNet->activeSelf());
  EXPECT_FALSE(Field("Ball")->activeSelf());
  EXPECT_FALSE(Field("Shadow")->activeSelf());
  EXPECT_EQ(gameGroup->alpha, 0);
  EXPECT_FALSE(gameRaycaster->enabled());
}

TEST_F(SessionTest, EnableTargetBringsTheTargetBackOnlyInATargetGame) {
  struct Case {
    Modes mode;
    States state;
    bool back;
  };
  // Mode and screen must both fit. The second row has the right screen in the wrong mode, the
  // third the right mode on the wrong screen.
  const Case table[] = {
      {Modes::TargetMode, States::Game, true},
      {Modes::BulletMode, States::Game, false},
      {Modes::TargetMode, States::Restart, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " state " << GameState::Name(c.state));
    // Set before Go, because entering the game screen already depends on the mode.
    GameMode::curGameMode = c.mode;
    Go(c.state);
    // Entering a target game has switched these on, so they are switched off first; only then does
    // an active target prove that EnableTarget did it.
    Field("Target")->SetActive(false);
    Field("TargetModeShadow")->SetActive(false);
    gm->EnableTarget();
    EXPECT_EQ(Field("Target")->activeSelf(), c.back);
    EXPECT_EQ(Field("TargetModeShadow")->activeSelf(), c.back);
    Go(States::Main);
  }
}

TEST_F(SessionTest, ATargetGameLeavesTheBlastControlsOff) {
  GameMode::curGameMode = Modes::TargetMode;
  Go(States::Game);
  EXPECT_TRUE(Field("Target")->activeSelf());
  EXPECT_TRUE(ApproxEqual(Field("Target")->transform().position(), Vector3(0, -6, 0)));
  EXPECT_TRUE(Field("TargetModeShadow")->activeSelf());
  EXPECT_FALSE(Field("TopBorder")->activeSelf());
  EXPECT_FALSE(Field("ShootBtn")->activeSelf());
  EXPECT_FALSE(Field("Ball")->activeSelf());
  Go(States::Main);
  EXPECT_FALSE(Field("Target")->activeSelf());
  EXPECT_FALSE(Field("TargetModeShadow")->activeSelf());
  EXPECT_FALSE(Field("TargetModeBall")->activeSelf());
}

TEST_F(SessionTest, RestartButtonsAreHiddenWheneverTheScreenCloses) {
  Go(States::Restart);
  // Full size stands for buttons that have already appeared. The check after leaving would
  // otherwise pass on buttons that were small all along.
  for (RectTransform* b : restartButtons) b->transform().localScale = {1, 1, 1};
  Go(States::Main);
  for (RectTransform* b : restartButtons) EXPECT_TRUE(ApproxEqual(b->transform().localScale, Vector3(0, 0, 0)));
}

TEST_F(SessionTest, SkinScreenWithoutARewardOrWaitingCoinsIsLiveAtOnce) {
  coins->coinAmount = 17;
  // With no unused coins there is nothing to add up before the screen goes live, so the text must
  // be the plain coinAmount.
  save->SetUnusedCoins(0);
  // Shrunk beforehand so that the size of 1 checked below must come from opening the screen.
  for (RectTransform* b : skinButtons) b->transform().localScale = {0, 0, 0};
  LogCapture log;
  Go(States::SelectSkin);
  EXPECT_EQ(skinProgressTxt->text, "17");
  EXPECT_TRUE(log.Contains("Can't stream"));
  for (RectTransform* b : skinButtons) EXPECT_TRUE(ApproxEqual(b->transform().localScale, Vector3(1, 1, 1)));
  EXPECT_TRUE(skinRaycaster->enabled());
  EXPECT_EQ(skinGroup->alpha, 1);
}

}  // namespace
