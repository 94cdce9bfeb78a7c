// The screen state machine: the screen table, the timing of a change, the gated changes, the
// background tint, focus and the saved tutorial flags.
#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "flow/game_mode.h"
#include "flow/profile_gate.h"
#include "flow/simple_loop_ui.h"
#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/user_save_data.h"
#include "tests/flow/flow_fixture.h"

namespace {

using States = GameState::States;
// Builds a complete set of screens in code, wires a GameManager to them and follows its state
// changes frame by frame. The fixture starts in the main menu; tests then start a transition
// sequence, advance the scene and look at which screens are shown and take touches, at the
// background and at the cover animation. A plain change takes effect this many frames after its
// request, so checks sit just before and just after that frame. The gated changes stop behind the
// cover until the test plays the part of the profile gate or the login and answers.
constexpr int kSwitchFrames = 54;  // 0.9 s at 60 frames per second

// Records what the manager asks for and gives no answer by itself, so a profile check stays open
// until the test completes it. The test sets visible to choose what the manager is told about the
// overlay.
struct FakeGate : ProfileGate {
  void ShowVelmoraUI(bool show) override { shows.push_back(show); }
  void VelmoraCheckUserAuth() override { ++checks; }
  bool velmoraUIVisible() const override { return visible; }
  std::vector<bool> shows;
  int checks = 0;
  bool visible = false;
};

// Pointers into objects the scene owns, plus the sprite the background has to show for this
// screen. Code that walks over all screens has to test loop for null first.
struct ScreenParts {
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  SimpleLoopUI* loop = nullptr;  // none for the game and tutorial screens
  const Sprite* bg = nullptr;
};

// The store is declared before the scene and so outlives it. The destructor body runs before the
// members are destroyed, which unhooks the global preference pointer while the store still exists.
class GameManagerTest : public ::testing::Test {
 protected:
  // The order matters: preferences are installed before the save data object is made, the screens
  // exist before Wire reads them, and Wire runs before EnableMainMenu, which switches on the
  // menu's group, raycaster and loops.
  GameManagerTest() {
    PlayerPrefs::Install(&store);
    save = &scene.CreateGameObject("SaveData").AddComponent<UserSaveData>();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    bg = &scene.CreateGameObject("Background", &canvas).AddComponent<Image>();

    GameObject& cover = scene.CreateGameObject("Transition");
    GameObject& piece = scene.CreateGameObject("Piece", &cover);
    coverAnim = &piece.AddComponent<Animation>();
    // With automatic play off, a playing clip means that the transition asked for it.
    coverAnim->playAutomatically = false;
    coverAnim->AddClip(flow_test::HoldClip("TransitionPop"));
    coverAnim->AddClip(flow_test::HoldClip("TransitionOut"));
    cover.AddComponent<Transition>().transitionAnims = {coverAnim};

    // Game and Tutorial share a background, as do Settings with Languages and the three
    // leaderboard list screens, so the sprite alone does not tell which screen is on. SplashScreen
    // has no entry.
    const std::pair<States, const Sprite*> table[] = {
        {States::Main, &homeBG},
        {States::Game, &gameBG},
        {States::Settings, &settingsBG},
        {States::SelectSkin, &selectBallBG},
        {States::Restart, &restartBG},
        {States::Tutorial, &gameBG},
        {States::Languages, &settingsBG},
        {States::LeaderboardName, &leaderboardNameBG},
        {States::Leaderboard, &leaderboardBG},
        {States::LeaderboardLoading, &leaderboardBG},
        {States::LeaderboardSelect, &leaderboardBG},
    };
    for (auto [state, sprite] : table) screens[state] = MakeScreen(canvas, state, sprite);

    ball = &scene.CreateGameObject("Ball");
    // Starts switched off, so a ball seen later was brought in by entering the game.
    ball->SetActive(false);
    topBorder = &scene.CreateGameObject("TopBorder");
    shootBtn = &scene.CreateGameObject("ShootBtn");

    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    Wire();
    gm->EnableMainMenu();  // as the scene does once the menu is wired
    scene.Frame();         // Start: the tutorial flags are loaded
  }
  ~GameManagerTest() override { PlayerPrefs::Install(nullptr); }

  // The group, raycaster and loop are all left off, so whatever a test later finds switched on was
  // switched on by the manager.
  ScreenParts MakeScreen(GameObject& canvas, States state, const Sprite* sprite) {
    GameObject& obj = scene.CreateGameObject(GameState::Name(state), &canvas);
    obj.AddComponent<RectTransform>();
    ScreenParts parts;
    parts.group = &obj.AddComponent<CanvasGroup>();
    GameManager::DeactivateCanvasGroup(parts.group);
    parts.raycaster = &obj.AddComponent<GraphicRaycaster>();
    parts.raycaster->SetEnabled(false);
    parts.bg = sprite;
    // Game and Tutorial get no decoration, which leaves their loop pointer null.
    if (state != States::Game && state != States::Tutorial) {
      GameObject& deco = scene.CreateGameObject("Deco", &obj);
      deco.AddComponent<RectTransform>();
      parts.loop = &deco.AddComponent<SimpleLoopUI>();
      parts.loop->circularMotion = true;
      parts.loop->radius = 10;
      parts.loop->motionSpeed = 2;
      parts.loop->SetEnabled(false);
    }
    return parts;
  }

  // Must run after the screens map is filled: indexing a missing state would add an entry of null
  // pointers and wire those. Loop lists are set for the nine screens that have a loop; Game and
  // Tutorial have none, as their list would hold a null.
  void Wire() {
    auto loops = [&](States s) { return std::vector<SimpleLoopUI*>{screens[s].loop}; };
    gm->bgImage = bg;
    gm->homeBG = &homeBG;
    gm->gameBG = &gameBG;
    gm->restartBG = &restartBG;
    gm->selectBallBG = &selectBallBG;
    gm->settingsBG = &settingsBG;
    gm->leaderboardNameBG = &leaderboardNameBG;
    gm->leaderboardBG = &leaderboardBG;
    gm->gameColors = palette;
    gm->menuGroup = screens[States::Main].group;
    gm->menuRaycaster = screens[States::Main].raycaster;
    gm->menuLoops = loops(States::Main);
    gm->gameCanvasGroup = screens[States::Game].group;
    gm->gameRaycaster = screens[States::Game].raycaster;
    gm->settingsGroup = screens[States::Settings].group;
    gm->settingsRaycaster = screens[States::Settings].raycaster;
    gm->settingsLoops = loops(States::Settings);
    gm->selectSkinGroup = screens[States::SelectSkin].group;
    gm->selectSkinRaycaster = screens[States::SelectSkin].raycaster;
    gm->selectSkinLoops = loops(States::SelectSkin);
    gm->restartGroup = screens[States::Restart].group;
    gm->restartRaycaster = screens[States::Restart].raycaster;
    gm->restartLoops = loops(States::Restart);
    gm->tutorialCanvasGroup = screens[States::Tutorial].group;
    gm->tutorialRaycaster = screens[States::Tutorial].raycaster;
    gm->languagesGroup = screens[States::Languages].group;
    gm->languagesRaycaster = screens[States::Languages].raycaster;
    gm->languagesLoops = loops(States::Languages);
    gm->leaderboardNameGroup = screens[States::LeaderboardName].group;
    gm->leaderboardNameRaycaster = screens[States::LeaderboardName].raycaster;
    gm->leaderboardNameLoops = loops(States::LeaderboardName);
    gm->leaderboardGroup = screens[States::Leaderboard].group;
    gm->leaderboardRaycaster = screens[States::Leaderboard].raycaster;
    gm->leaderboardLoops = loops(States::Leaderboard);
    gm->leaderboardLoadingGroup = screens[States::LeaderboardLoading].group;
    gm->leaderboardLoadingRaycaster = screens[States::LeaderboardLoading].raycaster;
    gm->leaderboardLoadingLoops = loops(States::LeaderboardLoading);
    gm->leaderboardSelectGroup = screens[States::LeaderboardSelect].group;
    gm->leaderboardSelectRaycaster = screens[States::LeaderboardSelect].raycaster;
    gm->leaderboardSelectLoops = loops(States::LeaderboardSelect);
    gm->ball = ball;
    gm->topBorder = topBorder;
    gm->shootBtn = shootBtn;
  }

  // Live: shown, taking touches. Off: hidden and dead.
  bool Live(States s) {
    // Live and Off are not opposites. During a change the old screen is still shown but takes no
    // touches, and then both are false.
    const ScreenParts& p = screens[s];
    return p.group->alpha == 1 && p.group->interactable && p.group->blocksRaycasts && p.raycaster->enabled();
  }
  bool Off(States s) {
    const ScreenParts& p = screens[s];
    return p.group->alpha == 0 && !p.group->interactable && !p.group->blocksRaycasts && !p.raycaster->enabled();
  }
  // Comes out in the order of the enum, as the map is sorted by it. The tests expect one screen at
  // most, so a second one left on shows up as a longer list.
  std::vector<States> LiveScreens() {
    std::vector<States> out;
    for (auto& [state, parts] : screens)
      if (Live(state)) out.push_back(state);
    return out;
  }
  // Returns at the end of the very frame in which the switch happens, so checks after it see the
  // new screen before a further frame can change anything. It suits plain changes; a gated one
  // would still be waiting.
  void Go(States s) {
    gm->StartSequence(gm->GameStateTransition(s));
    scene.Frames(kSwitchFrames);
  }

  MemoryPreferenceStore store;
  Scene scene;
  Sprite homeBG, gameBG, restartBG, selectBallBG, settingsBG, leaderboardNameBG, leaderboardBG;
  // Three different colours, so the manager has a choice of two when it leaves the current one.
  std::vector<Color> palette{Color::Hex(0xBDE3FF), Color::Hex(0xC8F2DC), Color::Hex(0xFFD9C2)};
  UserSaveData* save = nullptr;
  Image* bg = nullptr;
  Animation* coverAnim = nullptr;
  // Filled once by the constructor and then read through the index operator, which would quietly
  // add an empty entry for a state without a screen.
  std::map<States, ScreenParts> screens;
  GameObject* ball = nullptr;
  GameObject* topBorder = nullptr;
  GameObject* shootBtn = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, CreationStartsInTheMainMenuOfBlastMode) {
  EXPECT_EQ(GameManager::instance, gm);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(GameMode::curGameMode, GameMode::Modes::BulletMode);
  EXPECT_EQ(LiveScreens(), std::vector<States>{States::Main});
  EXPECT_EQ(bg->sprite, &homeBG);
  EXPECT_TRUE(screens[States::Main].loop->enabled());
  EXPECT_EQ(Time::targetFrameRate, 60);
}

// The request acts in two parts. Starting the sequence runs its beginning at once: the cover plays
// and the old screen stops taking touches. After 53 frames nothing else has changed; the 54th does
// the whole switch, so no frame shows both screens or a state that does not match the screen.
TEST_F(GameManagerTest, PlainTransitionSwitchesExactly54FramesAfterTheRequest) {
  gm->StartSequence(gm->GameStateTransition(States::Settings));
  // At once: the cover starts and the old screen is dead, but still shown.
  EXPECT_TRUE(coverAnim->IsPlaying("TransitionPop"));
  // Empty although the menu is still visible, since a live screen also has to take touches.
  EXPECT_TRUE(LiveScreens().empty());
  EXPECT_EQ(screens[States::Main].group->alpha, 1);

  scene.Frames(kSwitchFrames - 1);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(screens[States::Main].group->alpha, 1);
  EXPECT_TRUE(Off(States::Settings));
  EXPECT_FALSE(coverAnim->IsPlaying("TransitionOut"));

  scene.Frame();  // old screen off, new one on, state set, uncover: one frame
  EXPECT_TRUE(Off(States::Main));
  EXPECT_FALSE(screens[States::Main].loop->enabled());
  EXPECT_EQ(LiveScreens(), std::vector<States>{States::Settings});
  EXPECT_EQ(GameState::curGameState, States::Settings);
  EXPECT_TRUE(coverAnim->IsPlaying("TransitionOut"));
  EXPECT_EQ(bg->sprite, &settingsBG);
}

// Returns to the main menu after each target, so a screen is tested both coming and going and one
// that fails to switch off cannot hide behind the next. Main is covered as the way back.
TEST_F(GameManagerTest, EveryScreenSwitchesOnAndOffByTheTable) {
  const States targets[] = {States::Game,
                            States::Settings,
                            States::SelectSkin,
                            States::Restart,
                            States::Tutorial,
                            States::Languages,
                            States::LeaderboardName,
                            States::Leaderboard,
                            States::LeaderboardLoading,
                            States::LeaderboardSelect};
  for (States s : targets) {
    SCOPED_TRACE(GameState::Name(s));
    Go(s);
    EXPECT_EQ(GameState::curGameState, s);
    EXPECT_EQ(LiveScreens(), std::vector<States>{s});
    EXPECT_EQ(bg->sprite, screens[s].bg);
    // Null for Game and Tutorial, which have nothing to animate.
    if (screens[s].loop) {
      EXPECT_TRUE(screens[s].loop->enabled());
    }
    Go(States::Main);
    EXPECT_TRUE(Off(s));
    if (screens[s].loop) {
      EXPECT_FALSE(screens[s].loop->enabled());
    }
    EXPECT_EQ(LiveScreens(), std::vector<States>{States::Main});
  }
}

// In target mode the tutorial is visible with its raycaster off, so it is neither live nor off in
// the sense of the helpers. That is why the test checks alpha and raycaster one by one.
TEST_F(GameManagerTest, TargetTutorialTakesNoTouchesThroughTheCanvas) {
  // Set before the change, because the switch reads the mode to decide how to set up the screen.
  GameMode::curGameMode = GameMode::Modes::TargetMode;
  Go(States::Tutorial);
  EXPECT_EQ(screens[States::Tutorial].group->alpha, 1);
  EXPECT_FALSE(screens[States::Tutorial].raycaster->enabled());
  EXPECT_FALSE(topBorder->activeSelf());
  Go(States::Main);
  EXPECT_EQ(screens[States::Tutorial].group->alpha, 0);
}

// Plays the game screen once in each mode. In the starting mode the ball is switched on at (0, -8,
// 0) and removed again on leaving; in target mode the ball, top border and shoot button all end up
// inactive, although the border and the button were active just before.
TEST_F(GameManagerTest, BlastGameBringsTheBallToItsStartAndTakesItAway) {
  Go(States::Game);
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_TRUE(ApproxEqual(ball->transform().position(), Vector3(0, -8, 0)));
  EXPECT_TRUE(topBorder->activeSelf());
  EXPECT_TRUE(shootBtn->activeSelf());
  Go(States::Main);
  EXPECT_FALSE(ball->activeSelf());

  GameMode::curGameMode = GameMode::Modes::TargetMode;
  Go(States::Game);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_FALSE(topBorder->activeSelf());
  EXPECT_FALSE(shootBtn->activeSelf());
}

// Goes through the game first, because its tint makes the background something other than white;
// without that the last check could pass with nothing cleared.
TEST_F(GameManagerTest, SplashScreenSwitchesNothingOnAndClearsTheTint) {
  Go(States::Game);
  Go(States::SplashScreen);
  EXPECT_EQ(GameState::curGameState, States::SplashScreen);
  EXPECT_TRUE(LiveScreens().empty());
  EXPECT_EQ(bg->color, Color::white());
}

// No frame runs between the call and the checks, so touches are blocked immediately. Visibility is
// not part of it: alpha stays at 1.
TEST_F(GameManagerTest, DisableCurStateInteractionMakesTheScreenDeadAtOnce) {
  gm->DisableCurStateInteraction();
  EXPECT_FALSE(screens[States::Main].raycaster->enabled());
  EXPECT_FALSE(screens[States::Main].group->interactable);
  EXPECT_FALSE(screens[States::Main].group->blocksRaycasts);
  EXPECT_EQ(screens[States::Main].group->alpha, 1);  // still shown

  Go(States::Tutorial);
  gm->DisableCurStateInteraction();  // the tutorial is left alone
  EXPECT_TRUE(Live(States::Tutorial));
}

// Starts from the game so that both outcomes are a change: success leads to the requested Restart,
// failure to the main menu. While the check is open, the game screen is already off but the state
// still says Game, since it is set when the answer arrives.
TEST_F(GameManagerTest, ProfileCheckHoldsTheScreenCoveredUntilTheGateAnswers) {
  struct Case {
    bool success;
    States expected;
  };
  for (Case c : {Case{true, States::Restart}, Case{false, States::Main}}) {
    SCOPED_TRACE(c.success);
    FakeGate gate;
    gm->profileGate = &gate;
    Go(States::Game);
    gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Restart));
    EXPECT_TRUE(gm->waitingForVelmora);
    scene.Frames(kSwitchFrames);
    EXPECT_EQ(gate.checks, 1);
    EXPECT_TRUE(Off(States::Game));
    EXPECT_EQ(GameState::curGameState, States::Game);

    // Five seconds of frames, far beyond any timed step in the change, to show that the wait has
    // no timeout in that span.
    scene.Frames(300);  // no answer: nothing moves on
    EXPECT_TRUE(LiveScreens().empty());
    EXPECT_TRUE(gm->waitingForVelmora);
    EXPECT_FALSE(coverAnim->IsPlaying("TransitionOut"));

    // The answer completes the change inside this call; the checks that follow run without another
    // frame.
    gm->StartSequence(gm->GameStateTransitionVelmoraCheckComplete(c.success));
    EXPECT_FALSE(gm->waitingForVelmora);
    EXPECT_EQ(GameState::curGameState, c.expected);
    EXPECT_EQ(LiveScreens(), std::vector<States>{c.expected});
    EXPECT_TRUE(coverAnim->IsPlaying("TransitionOut"));
    EXPECT_EQ(gate.checks, 1);
    // The gate is local to this pass of the loop, so the manager must drop the pointer before the
    // gate is destroyed and before the next change could use it.
    gm->profileGate = nullptr;
    Go(States::Main);
  }
}

// The missing gate is noticed in frame 54, together with the switch-off of the old screen, and
// logged once. The pass is not granted in that same frame: the flag is still set and no screen is
// live, and the main menu appears in frame 55.
TEST_F(GameManagerTest, WithoutAGateTheProfileCheckPassesOnTheNextFrame) {
  Go(States::Settings);
  LogCapture log;
  gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Main));
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(log.Count("No profile gate: the profile check passes"), 1);
  EXPECT_TRUE(gm->waitingForVelmora);
  EXPECT_TRUE(LiveScreens().empty());
  scene.Frame();
  EXPECT_FALSE(gm->waitingForVelmora);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(LiveScreens(), std::vector<States>{States::Main});
}

TEST_F(GameManagerTest, OverlayMenuFollowsTheMainMenuAndHidesForEveryTransition) {
  FakeGate gate;
  gm->profileGate = &gate;
  // The gate has received no call so far, and this one adds none, because isSplashShowing is still
  // true.
  gm->EnableMainMenu();  // the splash still shows: no overlay
  EXPECT_TRUE(gate.shows.empty());

  gm->isSplashShowing = false;
  gate.visible = true;
  // Two separate calls are expected, in this order: one at the request, made because the overlay
  // reports itself visible, and one when the main menu is switched off.
  Go(States::Settings);  // hidden because visible, then hidden by leaving the menu
  EXPECT_EQ(gate.shows, (std::vector<bool>{false, false}));

  gate.shows.clear();
  gate.visible = false;
  // This time the overlay reports itself hidden, so the request makes no call to hide it, and the
  // single entry comes from reaching the main menu.
  Go(States::Main);
  EXPECT_EQ(gate.shows, std::vector<bool>{true});
  gm->profileGate = nullptr;
}

// While the login is pending the state still says Main, although that screen is already off. The
// follow-up change therefore starts from a menu that is no longer shown and must not bring it
// back.
TEST_F(GameManagerTest, LeaderboardLoadingStaysCoveredUntilTheLoginAsksForTheNextScreen) {
  gm->StartSequence(gm->GameStateTransitionLoadingLeaderboards());
  EXPECT_TRUE(gm->waitingForLeaderboards);
  scene.Frames(kSwitchFrames);
  EXPECT_TRUE(Off(States::Main));
  EXPECT_EQ(GameState::curGameState, States::Main);
  scene.Frames(300);
  EXPECT_TRUE(LiveScreens().empty());
  EXPECT_FALSE(coverAnim->IsPlaying("TransitionOut"));

  // The login answers: it clears the flag and asks for a plain transition, which keeps the
  // cover where it is (its entry again would show the bare background for a moment).
  gm->waitingForLeaderboards = false;
  // Clears whatever the cover was playing, so that TransitionPop can be found playing below only
  // if the new request started it.
  coverAnim->Stop();
  gm->StartSequence(gm->GameStateTransition(States::LeaderboardSelect));
  EXPECT_FALSE(coverAnim->IsPlaying("TransitionPop"));
  scene.Frames(kSwitchFrames);
  EXPECT_TRUE(coverAnim->IsPlaying("TransitionOut"));
  EXPECT_EQ(GameState::curGameState, States::LeaderboardSelect);
  EXPECT_EQ(LiveScreens(), std::vector<States>{States::LeaderboardSelect});
}

// The expected colour is built with the same interpolation as the manager's, one step per frame,
// so the first five frames can be compared exactly. After them 0.9^5, about 59 percent, of the
// distance is left; after 300 more the rest is too small to see.
TEST_F(GameManagerTest, TintClosesATenthOfTheDistanceEveryFrameInAGame) {
  Go(States::Game);
  EXPECT_EQ(bg->color, palette[0]);
  EXPECT_EQ(gm->targetColorIndex(), 0);
  EXPECT_FLOAT_EQ(gm->transitionFactor(), 0.1f);

  Random::InitState(7);
  gm->NextTargetColor();
  const Color target = palette[static_cast<size_t>(gm->targetColorIndex())];
  // Fatal, since with an unchanged target the colour would not move and the loop below would pass
  // without testing anything.
  ASSERT_NE(gm->targetColorIndex(), 0);
  Color expected = bg->color;
  for (int i = 0; i < 5; ++i) {
    scene.Frame();
    expected = Color::Lerp(expected, target, 0.1f);
    EXPECT_EQ(bg->color, expected);
  }
  scene.Frames(300);
  EXPECT_TRUE(ApproxEqual(bg->color, target));

  // Entering the game again sets the first colour directly instead of drifting back to it.
  Go(States::Game);  // restart: the first colour again
  EXPECT_EQ(bg->color, palette[0]);
  EXPECT_EQ(gm->targetColorIndex(), 0);
}

// A new target is picked just before leaving, so the background is still on its way to another
// colour when the change starts. If the drift carried on outside the game, the 30 frames of
// waiting would pull the white towards that target.
TEST_F(GameManagerTest, OtherScreensAreWhiteAndDoNotDrift) {
  for (States s : {States::Restart, States::Settings, States::Languages, States::Leaderboard}) {
    SCOPED_TRACE(GameState::Name(s));
    Go(States::Game);
    gm->NextTargetColor();
    Go(s);
    EXPECT_EQ(bg->color, Color::white());
    scene.Frames(30);
    EXPECT_EQ(bg->color, Color::white());
  }
}

TEST_F(GameManagerTest, NextTargetColorNeverRepeatsWithTwoOrMoreColours) {
  // The counts rise, so the index left over from one pass is still valid in the next, longer list.
  // A single colour is the exception to the rule, as there is nothing else to choose.
  for (size_t count : {size_t{1}, size_t{2}, size_t{3}, size_t{5}}) {
    SCOPED_TRACE(count);
    // Copies at most the three colours of the palette; for a count of 5 the list is then filled up
    // with two black entries. Choices are compared by index, so equal colours do no harm.
    gm->gameColors.assign(palette.begin(), palette.begin() + static_cast<long>(std::min(count, palette.size())));
    while (gm->gameColors.size() < count) gm->gameColors.push_back(Color::black());
    Random::InitState(count);
    std::vector<int> seen(count, 0);
    for (int i = 0; i < 400; ++i) {
      int before = gm->targetColorIndex();
      // Made anew for each call, so exactly one captured line belongs to the call under test.
      LogCapture log;
      gm->NextTargetColor();
      int now = gm->targetColorIndex();
      ASSERT_GE(now, 0);
      ASSERT_LT(now, static_cast<int>(count));
      if (count >= 2) {
        ASSERT_NE(now, before);
      }
      ASSERT_EQ(log.lines().size(), 1u);
      // The line holds the number of colours and the chosen index, for example "NextTargetColor 3
      // CurIndex 2".
      EXPECT_NE(log.lines()[0].find(Str("NextTargetColor ", count, " CurIndex ", now)), std::string::npos);
      ++seen[static_cast<size_t>(now)];
    }
    // Guards against a choice that avoids repeats but leaves some colour out, such as one that
    // swaps between the same two of five.
    for (size_t i = 0; i < count; ++i) EXPECT_GT(seen[i], 0) << "colour " << i << " never chosen";
  }
}

// The change counts scaled game time, so a clock at zero halts it halfway and the remaining frames
// are owed after focus returns.
TEST_F(GameManagerTest, LosingFocusFreezesTheClockAndRegainingResumesIt) {
  gm->StartSequence(gm->GameStateTransition(States::Settings));
  scene.Frames(20);
  scene.SetApplicationFocus(false);
  EXPECT_EQ(Time::timeScale, 0);
  scene.Frame();  // this frame still adds the last running frame's length
  // Read after one more frame, because the new scale takes effect a frame late; taken earlier, it
  // would differ from the time checked below.
  const double frozenAt = Time::time;
  scene.Frames(300);
  EXPECT_EQ(Time::time, frozenAt);
  EXPECT_EQ(GameState::curGameState, States::Main);

  scene.SetApplicationFocus(true);
  EXPECT_EQ(Time::timeScale, 1);
  // 21 frames of game time have passed; 33 more are needed, counted from the frame after
  // the first running one.
  scene.Frames(33);
  EXPECT_EQ(GameState::curGameState, States::Main);
  // The first frame after the return still adds nothing, so the 33 frames before this one bring
  // the total to 21 + 32 = 53. This one makes it 54 and the switch happens.
  scene.Frame();
  EXPECT_EQ(GameState::curGameState, States::Settings);
}

// Values are stored under keys that begin with the profile's id, so they are written for P2 before
// it becomes active. Selecting the profile loads both flags at once, without a frame in between,
// replacing the 0 read for the first profile.
TEST_F(GameManagerTest, TutorialFlagsFollowTheActiveProfile) {
  EXPECT_EQ(gm->tutorialShown, 0);
  PlayerPrefs::SetInt("P2 . tutorialShown", 1);
  PlayerPrefs::SetInt("P2 . targetModeTutorialShownKey", 1);
  LogCapture log;
  save->SetPlayerID("P2");
  EXPECT_EQ(gm->tutorialShown, 1);
  EXPECT_EQ(gm->targetModeTutorialShown, 1);
  EXPECT_TRUE(log.Contains("Load User Save Data for Tutorial Shown"));

  // Drops the lines written while loading, so the next check sees those of the tutorial change
  // alone.
  log.Clear();
  Go(States::Tutorial);
  EXPECT_TRUE(log.Contains("Show Tutorial Game State 1"));
}

// An unknown name is refused with a reason that contains it, and before anything is touched. A
// known one starts the same timed change as any other request, so the new state is reached 54
// frames later and not when the call returns.
TEST_F(GameManagerTest, AutomationGotoStartsThePlainTransitionToANamedState) {
  std::string why;
  EXPECT_FALSE(gm->GotoForAutomation("Nowhere", why));
  EXPECT_NE(why.find("Nowhere"), std::string::npos);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_TRUE(LiveScreens() == std::vector<States>{States::Main});  // refused: nothing went dead

  ASSERT_TRUE(gm->GotoForAutomation("Leaderboard", why));
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::Leaderboard);
}

}  // namespace
