// The in-game replay below and from 50 coins, and the game screen's two buttons.
#include "flow/replay.h"

#include <gtest/gtest.h>

#include "tests/blast/gameplay_fixture.h"

namespace {

// Checks the replay button against its limit of 50 coins and the way it is switched on and off
// together with the home button. MidGame leaves traces of a running game (5 points, 3 bullets
// gone, a pickup showing), so a click that restarts and a click that is refused give opposite
// results. ReplayLive and ReplayFaded compare the raycast target and the three colours as one
// state.
class ReplayTest : public gameplay_test::GameplayTest {
 protected:
  ReplayTest() {
    score->doubleDigitFontSize = 100;
    score->tripleDigitFontSize = 80;
    score->scoreTxt = &Make("ScoreTxt").AddComponent<Text>();
    GameObject& obj = Make("Replay");
    replay = &obj.AddComponent<Replay>();
    replay->replayBtn = &Make("ReplayBtn").AddComponent<Image>();
    replay->replayIcon = &Make("ReplayIcon").AddComponent<Image>();
    replay->replayTxt = &Make("ReplayTxt").AddComponent<Text>();
    replay->txtOutline = &replay->replayTxt->gameObject().AddComponent<Outline>();
    replay->homeBtn = &Make("HomeBtn").AddComponent<Image>();
    replay->homeIcon = &Make("HomeIcon").AddComponent<Image>();
    // The 0.4 alpha makes the faded colour differ from white, so live and faded cannot both hold.
    replay->fadedColour = Color(1, 1, 1, 0.4f);
    scene.Frame();
  }
  // A game under way: points scored, bullets used, a pickup on the field.
  void MidGame() {
    score->AddScore(5);
    for (int i = 0; i < 3; ++i) ammo->UpdateAmmoCount();
    coin.obj->SetActive(true);
  }
  bool ReplayLive() const {
    return replay->replayBtn->raycastTarget && replay->replayIcon->color == Color::white() &&
           replay->replayTxt->color == Color::white() && replay->txtOutline->effectColor == Color::white();
  }
  bool ReplayFaded() const {
    // This is not simply the opposite of ReplayLive: a half-switched button, such as one with a
    // faded icon and a live raycast target, satisfies neither.
    const Color f = replay->fadedColour;
    return !replay->replayBtn->raycastTarget && replay->replayIcon->color == f && replay->replayTxt->color == f &&
           replay->txtOutline->effectColor == f;
  }
  Replay* replay = nullptr;
};

TEST_F(ReplayTest, BelowFiftyCoinsTheReplayRestartsTheGameInPlace) {
  coins->coinAmount = 49;
  // Taken before the click, so a replay that counted as a game would show as one more.
  const int games = save->gamesCount();
  MidGame();
  replay->OnReplayBtnClick();
  EXPECT_EQ(score->CurrentScore(), 0);
  EXPECT_EQ(score->scoreTxt->text, "00");
  EXPECT_EQ(ammo->ammoCount, ammo->maxAmmo);
  EXPECT_FALSE(coin.obj->activeSelf()) << "the pickups go";
  EXPECT_EQ(GameState::curGameState, GameState::States::Game);
  EXPECT_EQ(save->gamesCount(), games) << "a replay is not a game played";
}

TEST_F(ReplayTest, FromFiftyCoinsTheReplayFadesAndDoesNothing) {
  replay->EnableGameButtons();
  ASSERT_TRUE(ReplayLive());
  // The balance reaches 50 only after the button was made live, so it is the click that must
  // notice the limit, fade the button and leave the 5 points and the 3 spent bullets alone.
  coins->coinAmount = 50;
  MidGame();
  replay->OnReplayBtnClick();
  EXPECT_TRUE(ReplayFaded());
  EXPECT_EQ(score->CurrentScore(), 5);
  EXPECT_EQ(ammo->ammoCount, ammo->maxAmmo - 3);
  EXPECT_TRUE(replay->homeBtn->raycastTarget) << "home stays";
}

TEST_F(ReplayTest, TheGameButtonsSwitchTogether) {
  replay->DisableGameButtons();
  EXPECT_TRUE(ReplayFaded());
  EXPECT_FALSE(replay->homeBtn->raycastTarget);
  EXPECT_EQ(replay->homeIcon->color, replay->fadedColour);
  replay->EnableGameButtons();
  EXPECT_TRUE(ReplayLive());
  EXPECT_TRUE(replay->homeBtn->raycastTarget);
  EXPECT_EQ(replay->homeIcon->color, Color::white());
}

}  // namespace
