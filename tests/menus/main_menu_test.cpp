// The main menu's column and mode chooser, the mode buttons and their login, and the guards of
// the buttons that can be pressed while a change of screen is under way.
#include <vector>

#include "flow/backend_login_seam.h"
#include "menus_fixture.h"

namespace menus_test {
namespace {

// Stands in for the login and records what the buttons ask for, in order. It never answers or
// touches the game state, so a change of screen seen with it installed must have come from the
// buttons.
class FakeBackend : public BackendLogin {
 public:
  struct Call {
    bool leaderboard;
    States finish;
  };
  void Login(bool loadLeaderboard, States finishState) override { calls.push_back({loadLeaderboard, finishState}); }
  std::vector<Call> calls;
};

class MainMenuTest : public MenusTest {
 protected:
  MainMenuTest() { scene.Frame(); }
  // The `installed` pointer outlives the test, while a FakeBackend is local to a test body.
  // Clearing it keeps the next test from logging in through an object that no longer exists.
  ~MainMenuTest() override { BackendLogin::installed = nullptr; }

  // The index is 0 to 2, the three column buttons the fixture builds, and it is not checked.
  LerpUI& Btn(int i) { return *menu->menuBtnsLerp[static_cast<size_t>(i)]; }
  Vector3 Pos(int i) { return Btn(i).transform().localPosition; }
};

TEST_F(MainMenuTest, TheArrowFoldsTheColumnInOneButtonEverySixHundredthsAndBackOut) {
  menu->OnShowMenuBtnClick();
  EXPECT_FALSE(menu->menuEnabled);
  EXPECT_TRUE(menu->wholeScreenBtn->activeSelf());
  EXPECT_TRUE(menu->arrowAnim->IsPlaying("MenuArrow_Hide"));
  // The first button turns home at once, the others 0.06 s apart (4 frames at 60 fps).
  EXPECT_TRUE(ApproxEqual(Btn(0).curTarget, Btn(0).initialPos));
  EXPECT_TRUE(ApproxEqual(Btn(1).curTarget, Btn(1).targetPos));
  // 0.06 s is 3.6 frames, rounded up to 4. After three frames the second button must still be
  // heading out, and the fourth turns it.
  scene.Frames(FramesFor(0.06) - 1);
  EXPECT_TRUE(ApproxEqual(Btn(1).curTarget, Btn(1).targetPos));
  scene.Frame();
  EXPECT_TRUE(ApproxEqual(Btn(1).curTarget, Btn(1).initialPos));
  EXPECT_TRUE(ApproxEqual(Btn(2).curTarget, Btn(2).targetPos));
  scene.Frames(FramesFor(0.06));
  EXPECT_TRUE(ApproxEqual(Btn(2).curTarget, Btn(2).initialPos));
  // A button needs 0.25 s, or 15 frames, to get home, so 30 frames are enough even for the last
  // one to arrive and switch off.
  scene.Frames(30);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Btn(i).gameObject().activeSelf()) << "home buttons switch off: " << i;

  menu->OnShowMenuBtnClick();
  EXPECT_TRUE(menu->menuEnabled);
  EXPECT_FALSE(menu->wholeScreenBtn->activeSelf());
  EXPECT_TRUE(menu->arrowAnim->IsPlaying("MenuArrow_Show"));
  EXPECT_TRUE(Btn(0).gameObject().activeSelf());
  // The show is staggered like the hide: the first button is switched on within the click, while
  // the last waits for its turn and stays off.
  EXPECT_FALSE(Btn(2).gameObject().activeSelf());
  // Two steps of 4 frames bring in the last button, and 30 more leave it ample time to arrive: 38
  // frames in all.
  scene.Frames(2 * FramesFor(0.06) + 30);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ApproxEqual(Pos(i), Btn(i).targetPos)) << i;
}

TEST_F(MainMenuTest, PressingTheArrowTwiceQuicklyTurnsTheButtonsRoundFromWhereTheyAre) {
  // Out -> in -> out: the hide stops after its first button; that one comes back from mid-way.
  menu->OnShowMenuBtnClick();
  // Two frames are fewer than the 4 between buttons, so the first button is on its way and the
  // others have not been turned.
  scene.Frames(2);
  const Vector3 midway = Pos(0);
  EXPECT_GT(midway.y, Btn(0).initialPos.y);
  EXPECT_LT(midway.y, Btn(0).targetPos.y);
  menu->OnShowMenuBtnClick();
  EXPECT_TRUE(menu->menuEnabled);
  EXPECT_TRUE(ApproxEqual(Btn(0).curTarget, Btn(0).targetPos));
  scene.Frame();
  EXPECT_GT(Pos(0).y, midway.y) << "the button slides back out from where it was";
  // The stopped hide would have reached the last button within 8 frames of its start. Running 30
  // shows that none of its steps is still pending.
  scene.Frames(30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ApproxEqual(Pos(i), Btn(i).targetPos)) << "the stopped hide never reached button " << i;
    EXPECT_TRUE(Btn(i).gameObject().activeSelf());
  }

  // In -> out -> in: the show stops after its first button, which goes home and switches off.
  menu->OnShowMenuBtnClick();
  // A full hide takes about 8 frames of stagger and 15 of movement, so the column is home and
  // switched off before the next press.
  scene.Frames(40);
  menu->OnShowMenuBtnClick();
  scene.Frames(2);
  menu->OnShowMenuBtnClick();
  EXPECT_FALSE(menu->menuEnabled);
  // Checked on each frame, because a button that came out and went home again would look right at
  // the end. The 12 frames go past the point where the stopped show would have reached the last
  // button.
  for (int f = 0; f < 3 * FramesFor(0.06); ++f) {
    scene.Frame();
    EXPECT_FALSE(Btn(2).gameObject().activeSelf()) << "the stopped show never brings the last button out";
  }
  scene.Frames(30);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Btn(i).gameObject().activeSelf()) << i;
}

TEST_F(MainMenuTest, PlayOpensTheChooserAndExitClosesItThenBringsTheColumnBack) {
  buttons->OnPlayBtnClick();
  EXPECT_TRUE(menu->gameModesAnim->IsPlaying("GameModesIn"));
  EXPECT_TRUE(menu->blockRaycasts->activeSelf());
  EXPECT_FALSE(menu->menuEnabled) << "the column folds in under the chooser";

  buttons->OnExitGameModeSelection();
  EXPECT_TRUE(menu->gameModesAnim->IsPlaying("GameModesOut"));
  EXPECT_TRUE(log.Contains("CurProgress")) << "the bar is synced with the coins";
  // The blocker stays up and the column stays folded until 0.275 s have passed since the exit.
  // Both change on the same frame, so the column cannot be used while the chooser is still
  // closing.
  scene.Frames(FramesFor(0.275) - 1);
  EXPECT_TRUE(menu->blockRaycasts->activeSelf());
  EXPECT_FALSE(menu->menuEnabled);
  scene.Frame();
  EXPECT_FALSE(menu->blockRaycasts->activeSelf());
  EXPECT_TRUE(menu->menuEnabled);
}

TEST_F(MainMenuTest, ModeButtonsAreIgnoredOutsideMain) {
  // Starting in BulletMode lets the mode check expose a Target press that gets through. A Bullet
  // press would leave the mode as it is, so that one is caught by the cover and chooser
  // animations.
  GameMode::curGameMode = Modes::BulletMode;
  for (States s : {States::Settings, States::Game, States::LeaderboardLoading}) {
    GameState::curGameState = s;
    buttons->OnTargetModeBtnClick();
    buttons->OnBulletModeBtnClick();
    EXPECT_EQ(GameMode::curGameMode, Modes::BulletMode) << GameState::Name(s);
    EXPECT_FALSE(coverAnim->isPlaying()) << "no change of screen from " << GameState::Name(s);
    EXPECT_FALSE(menu->gameModesAnim->isPlaying());
  }
}

TEST_F(MainMenuTest, WithoutABackendAModeLeadsToItsTutorialOnceAndThenToTheGame) {
  struct Case {
    // Each row holds the button handler as a pointer to member, so both modes run through the same
    // steps.
    void (MenuButtons::*press)();
    Modes mode;
    int blastShown, targetShown;
    States expected;
  };
  // The two flags are always opposite. A mode that looked at the other mode's flag would therefore
  // end up on the wrong screen: Bullet with 0 and 1 must show the tutorial, with 1 and 0 the game.
  const Case cases[] = {
      {&MenuButtons::OnBulletModeBtnClick, Modes::BulletMode, 0, 1, States::Tutorial},
      {&MenuButtons::OnBulletModeBtnClick, Modes::BulletMode, 1, 0, States::Game},
      {&MenuButtons::OnTargetModeBtnClick, Modes::TargetMode, 1, 0, States::Tutorial},
      {&MenuButtons::OnTargetModeBtnClick, Modes::TargetMode, 0, 1, States::Game},
  };
  for (const Case& c : cases) {
    // Mode buttons work only from Main, and the previous row has left the state on Tutorial or
    // Game.
    GameState::curGameState = States::Main;
    save->SetTutorialShown(c.blastShown);
    save->SetTargetModeTutorialShown(c.targetShown);
    buttons->OnPlayBtnClick();
    std::invoke(c.press, buttons);
    EXPECT_EQ(GameMode::curGameMode, c.mode);
    EXPECT_FALSE(menu->blockRaycasts->activeSelf());
    EXPECT_FALSE(mainScreen.raycaster->enabled()) << "the menu is dead at once";
    EXPECT_EQ(RunUntilState(c.expected), kSwitchFrames);
  }
}

TEST_F(MainMenuTest, AnInstalledBackendGetsTheLoginInsteadOfAChangeOfScreen) {
  FakeBackend backend;
  BackendLogin::installed = &backend;
  // With the Blast tutorial marked as shown, the state to finish in is Game, which is what the
  // first recorded call must carry.
  save->SetTutorialShown(1);
  buttons->OnBulletModeBtnClick();
  buttons->OnLeaderboardBtnClick();
  ASSERT_EQ(backend.calls.size(), 2u);
  EXPECT_FALSE(backend.calls[0].leaderboard);
  EXPECT_EQ(backend.calls[0].finish, States::Game);
  EXPECT_TRUE(backend.calls[1].leaderboard);
  EXPECT_EQ(backend.calls[1].finish, States::Leaderboard);
  // Five frames more than a change of screen takes, so one started by either button would have
  // finished and be visible in the state.
  scene.Frames(kSwitchFrames + 5);
  EXPECT_EQ(GameState::curGameState, States::Main) << "the backend moves on by itself";
}

TEST_F(MainMenuTest, TheLeaderboardWithoutABackendLeavesTheMenuLive) {
  buttons->OnLeaderboardBtnClick();
  EXPECT_TRUE(log.Contains("No backend login: the leaderboards are not available"));
  EXPECT_TRUE(mainScreen.raycaster->enabled());
  EXPECT_TRUE(mainScreen.group->interactable);
  scene.Frames(kSwitchFrames + 5);
  EXPECT_EQ(GameState::curGameState, States::Main);
}

TEST_F(MainMenuTest, SkinScreenPlayAndHomeActOnlyWhileTheirScreenIsLive) {
  // This sets the state alone. The skin screen's raycaster is still off, as Screen() left it, so
  // the buttons must look at the raycaster as well as the state.
  GameState::curGameState = States::SelectSkin;
  buttons->OnBallSelectPlayBtnClick();
  buttons->OnHomeBtnClick();
  scene.Frames(kSwitchFrames + 5);
  EXPECT_EQ(GameState::curGameState, States::SelectSkin) << "a dead skin screen ignores both";
  GameState::curGameState = States::Settings;
  buttons->OnHomeBtnClick();
  scene.Frames(kSwitchFrames + 5);
  EXPECT_EQ(GameState::curGameState, States::Settings);

  GameState::curGameState = States::SelectSkin;
  // Enabling the raycaster makes the skin screen live, and the same press that was ignored above
  // now leads to the game.
  skinScreen.raycaster->SetEnabled(true);
  save->SetTutorialShown(1);
  buttons->OnBallSelectPlayBtnClick();
  EXPECT_EQ(log.Count("Show Tutorial 1"), 2) << "written twice in Blast mode";
  EXPECT_EQ(RunUntilState(States::Game), kSwitchFrames);

  // Home from the game always goes through the profile check (one frame later without a gate).
  buttons->OnHomeBtnClick();
  // The profile check costs one frame before the change of screen begins: 54 + 1 = 55.
  EXPECT_EQ(RunUntilState(States::Main), kSwitchFrames + 1);
  EXPECT_TRUE(log.Contains("No profile gate: the profile check passes"));
}

TEST_F(MainMenuTest, MoreGamesOpensTheStoreAddress) {
  std::vector<std::string> opened;
  // The hook is shared by the whole class and the lambda refers to the local `opened`, so it has
  // to be cleared before this test ends.
  MenuButtons::openStorePage = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  buttons->moreGamesUrl = "https://play.google.com/store/apps/developer?id=Kickback+Games";
  buttons->OnMoreGamesBtnClick();
  MenuButtons::openStorePage = nullptr;
  // Pressing with no hook set must take the failure path: it logs the message and adds nothing to
  // `opened`, which therefore still holds one address.
  buttons->OnMoreGamesBtnClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], buttons->moreGamesUrl);
  EXPECT_TRUE(log.Contains("could not open"));
}

}  // namespace
}  // namespace menus_test
