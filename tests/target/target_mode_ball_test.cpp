// The Target ball: the top border closing once the ball is in, baskets giving the target back in
// overtime, perfect baskets counted from the target's last kick, the end of the game on the
// floor, and the tutorial ending at its basket.
#include "target_fixture.h"

namespace target_test {
namespace {

using States = GameState::States;

class TargetModeBallTest : public TargetTest {};

// Closing is checked against the line at yBounds + 1 = 9. From its start at 12 the ball falls 3
// units, which takes about 0.78 s under this gravity, or some 47 frames at 60 a second, well
// inside the limit of 300.
TEST_F(TargetModeBallTest, TheTopBorderClosesOnceTheBallHasDroppedToYBoundsPlusOne) {
  world.gravity = {0, -9.81f};
  StartGame();
  // Gravity is already on while the ball waits, so staying in place shows that it is out of the
  // simulation.
  scene.Frames(60);
  EXPECT_FALSE(topBorder->activeSelf()) << "the ball hangs above the screen";
  fingers.Tap({540, 960});
  float previousY = ballObj->transform().position().y;
  int frames = 0;
  // previousY keeps the height from before the frame that closes the border. The two checks after
  // the loop then bracket the crossing: still above 9 one frame earlier, at or below 9 now.
  while (!topBorder->activeSelf() && frames < 300) {
    previousY = ballObj->transform().position().y;
    scene.Frame();
    ++frames;
  }
  ASSERT_TRUE(topBorder->activeSelf());
  const float threshold = target->yBounds + 1;
  EXPECT_GT(previousY, threshold) << "not a frame early";
  EXPECT_LE(ballObj->transform().position().y, threshold);

  // It stays on for the rest of the game, even with the ball back above the line.
  PlaceBall({0, 9.2f});
  // The ball's radius is 0.65, so it meets the border's lower edge at y = 10 once its centre
  // reaches 9.35, just above this starting height.
  ballBody->SetVelocity({0, 3});
  scene.Frames(30);
  EXPECT_TRUE(topBorder->activeSelf());
  EXPECT_EQ(borderSwitches->enables, 1);
  EXPECT_LT(ballObj->transform().position().y, 10) << "the border keeps the ball in";
}

// Overtime is reached in both ways, through the clip and through the clock, and compared with a
// basket scored while bullets are left.
TEST_F(TargetModeBallTest, ABasketInOvertimeGivesTheTargetBack) {
  struct Case {
    const char* what;
    bool timerMode;
    bool overtime;
  };
  const Case cases[] = {
      {"clip ran empty", false, true},
      {"clock ran out", true, true},
      {"bullets left", false, false},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings->timerModeOn = c.timerMode;
    ammo->ResetAmmo();
    timer->ResetTimer();
    target->EnableTarget();
    // Stops whatever the set-up or the previous case left playing, so TargetIn can only be found
    // playing if the basket started it.
    targetAnim->Stop();
    if (c.overtime) {
      // What the clip and the clock do when they run out.
      if (c.timerMode)
        timer->overtime = true;
      else
        while (ammo->ammoCount > 0) ammo->UpdateAmmoCount();
      // Setting the clock's flag by hand does not switch the target off, so it is done here for
      // both kinds of overtime.
      target->DisableTarget();
    }
    Basket();
    EXPECT_TRUE(target->canMove);
    EXPECT_TRUE(target->canShoot);
    EXPECT_TRUE(targetBody->simulated());
    EXPECT_EQ(targetAnim->IsPlaying("TargetIn"), c.overtime) << "only a target that was off comes back in";
    EXPECT_FALSE(timer->overtime);
    EXPECT_FALSE(ammo->overtime);
    if (!c.timerMode) {
      EXPECT_EQ(ammo->ammoCount, kClip);
    }
  }
  EXPECT_EQ(score->CurrentScore(), 6) << "three perfect baskets";
}

// In each case the score starts at 0 and one kick comes before the basket, so the points show
// whether a rim hit before or after that kick still counts.
TEST_F(TargetModeBallTest, ABasketIsPerfectWhenNoRimWasTouchedSinceTheTargetsLastKick) {
  StartGame();
  struct Case {
    bool rimBeforeKick, rimAfterKick;
    int points;
  };
  const Case cases[] = {{false, false, 2}, {true, false, 2}, {false, true, 1}};
  for (const Case& c : cases) {
    score->ResetScore();
    if (c.rimBeforeKick) Hit("Rim");
    // The ball is placed 0.5 above the target's centre, well within its radius of 1.5, so the next
    // frame finds the two overlapping.
    targetObj->transform().SetPosition({0, -4});
    PlaceBall({0, -3.5f});
    // The wait between shots is already over, so a single frame is enough for the kick.
    target->shootTimer = kBetweenShots;
    scene.Frame();
    ASSERT_TRUE(ball->isPerfect) << "every kick makes the next basket perfect";
    if (c.rimAfterKick) Hit("Rim");
    Basket();
    EXPECT_EQ(score->CurrentScore(), c.points) << c.rimBeforeKick << c.rimAfterKick;
  }
}

TEST_F(TargetModeBallTest, TheFloorEndsAGameOnlyWithNothingLeftToShoot) {
  Collider2D* floor = nullptr;
  {
    GameObject& o = Make("Floor");
    o.tag = "Floor";
    // Far below the field, so only land() ever brings the ball and this floor together.
    o.transform().localPosition = {50, -50};
    floor = &o.AddComponent<BoxCollider2D>();
  }
  auto land = [&] {
    Collision2D c;
    c.collider = floor;
    c.gameObject = &floor->gameObject();
    c.contacts = {{{0, -9}, {0, 1}}};
    c.contactCount = 1;
    ball->OnCollisionEnter2D(c);
  };
  struct Case {
    const char* what;
    States state;
    bool timerMode;
    bool overtime;
    bool ends;
  };
  const Case cases[] = {
      {"clip empty", States::Game, false, true, true},
      {"clock out", States::Game, true, true, true},
      {"bullets left", States::Game, false, false, false},
      {"time left", States::Game, true, false, false},
      {"tutorial, clip empty", States::Tutorial, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState::curGameState = c.state;
    settings->timerModeOn = c.timerMode;
    StartGame();
    // StartGame leaves a ball that is already on as it is, so gameOver from "clip empty" would
    // carry over into "clock out" and hide its ending. Switching off and on clears it.
    ballObj->SetActive(false);
    ballObj->SetActive(true);  // a fresh game's flags
    timer->ResetTimer();
    timer->overtime = c.timerMode && c.overtime;
    if (!c.timerMode && c.overtime)
      while (ammo->ammoCount > 0) ammo->UpdateAmmoCount();
    land();
    EXPECT_EQ(ball->gameOver, c.ends);
    EXPECT_EQ(ball->cheerSource->isPlaying(), c.ends) << "the whistle";
    // The whistle is silenced before the second landing; if it is heard again, the game has ended
    // twice.
    ball->cheerSource->Stop();
    land();
    EXPECT_FALSE(ball->cheerSource->isPlaying()) << "a game ends once";
  }
}

TEST_F(TargetModeBallTest, TheTutorialEndsAtItsBasketAndTheGameFollows) {
  GameState::curGameState = States::Tutorial;
  StartGame();
  // Away from the target at (0, -4), so that no kick makes the basket perfect again after the flag
  // is cleared below.
  PlaceBall({-4, 0});
  ball->isPerfect = false;
  // Drops what the set-up logged, so the check for an empty log covers the basket alone.
  log.Clear();
  Basket();
  EXPECT_FALSE(target->canShoot);
  EXPECT_TRUE(target->canMove);
  EXPECT_FALSE(ball->canScore);
  EXPECT_EQ(gm->targetModeTutorialShown, 1);
  EXPECT_EQ(save->targetModeTutorialShown(), 1);
  EXPECT_EQ(score->CurrentScore(), 0) << "no points in the tutorial";
  EXPECT_EQ(ammo->ammoCount, kClip);
  EXPECT_TRUE(netAnim->IsPlaying("NetSquish"));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // 0.55 s to the transition, whose change of screen comes 0.9 s after it starts.
  const int frames = FramesFor(0.55) + FramesFor(0.9);
  // Stopping one frame short and then adding one pins the change of screen to an exact frame. Each
  // wait is rounded to frames separately, as the two run one after the other.
  scene.Frames(frames - 1);
  EXPECT_EQ(GameState::curGameState, States::Tutorial);
  scene.Frame();
  EXPECT_EQ(GameState::curGameState, States::Game);
}

}  // namespace
}  // namespace target_test
