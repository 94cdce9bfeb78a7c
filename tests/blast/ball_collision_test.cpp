// The Blast ball's contacts: baskets only from above, perfect and rim-spoilt baskets, the combo
// reward, the end of the game on the floor, the tutorial's basket and the pickups.
#include <cmath>

#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

using States = GameState::States;

class BallCollisionTest : public GameplayTest {};

// Both runs cross the net along x = 0, in opposite directions. The points differ because the
// upward ball does not arm the basket at the upper trigger.
TEST_F(BallCollisionTest, ABasketCountsOnlyWhenTheBallComesDownThroughBothTriggers) {
  // Real contacts: the ball flies through the easy net's triggers without gravity.
  struct Case {
    const char* what;
    Vector2 start;
    Vector2 velocity;
    int points;
  };
  const Case cases[] = {
      {"down through the net", {0, 5}, {0, -6}, 2},
      {"up through the net from below", {0, -1.5f}, {0, 6}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nets->StopAllSequences();  // the net stays where it is
    score->ResetScore();
    ball->canScore = false;
    // A basket switches the net's colliders off, so they are turned on again before each run.
    nets->EnableNetColliders();
    BallCollision::isPerfect = true;
    ballObj->transform().SetPosition(c.start);
    body->SetVelocity(c.velocity);
    scene.Frames(60);
    EXPECT_EQ(score->CurrentScore(), c.points);
    EXPECT_FALSE(ball->canScore);
  }
}

// Arming takes two conditions at once: the ball at or above the trigger, and falling fast enough.
// The rows close in on both limits: dy 0 still arms and -0.05 does not, and a speed of -0.075 arms
// where -0.07 does not.
TEST_F(BallCollisionTest, NetInArmsOnlyFromAboveMovingDownFastEnough) {
  struct Case {
    float dy, vy;
    bool armed;
  };
  const Case cases[] = {
      {0.1f, -0.08f, true},  {0.0f, -3, true}, {0.1f, -0.075f, true},
      {0.1f, -0.07f, false}, {0.1f, 2, false}, {-0.05f, -3, false},
  };
  for (const Case& c : cases) {
    ball->canScore = false;
    EnterAt(*easy.normal.netIn, c.dy, c.vy);
    EXPECT_EQ(ball->canScore, c.armed) << "dy " << c.dy << " vy " << c.vy;
  }
}

// The lower trigger asks for the armed flag, a ball level with it or higher, and a fall. Its speed
// limit is looser than the upper one's: -0.05 still scores, -0.04 does not. A scoring row gives 2
// points because isPerfect is set before each entry.
TEST_F(BallCollisionTest, NetOutScoresOnlyWhenArmedAboveItAndStillFalling) {
  struct Case {
    bool armed;
    float dy, vy;
    int points;
  };
  const Case cases[] = {
      {true, 0.1f, -0.05f, 2}, {true, 0.1f, -0.04f, 0}, {true, -0.1f, -3, 0}, {false, 0.1f, -3, 0}, {true, 0.0f, -3, 2},
  };
  for (const Case& c : cases) {
    score->ResetScore();
    ball->canScore = c.armed;
    BallCollision::isPerfect = true;
    EnterAt(*easy.normal.netOut, c.dy, c.vy);
    EXPECT_EQ(score->CurrentScore(), c.points) << "armed " << c.armed << " dy " << c.dy << " vy " << c.vy;
  }
}

TEST_F(BallCollisionTest, LeavingTheRadiusDisarmsTheBasket) {
  EnterAt(*easy.normal.netIn, 0.1f, -3);
  ASSERT_TRUE(ball->canScore);
  ball->OnTriggerExit2D(*easy.normal.netIn);
  EXPECT_TRUE(ball->canScore) << "only the radius disarms";
  ball->OnTriggerExit2D(*easy.normal.radius);
  EXPECT_FALSE(ball->canScore);
  // Same entry that would score if the basket were still armed, so 0 points proves that leaving
  // the radius had its effect.
  EnterAt(*easy.normal.netOut, 0.1f, -3);
  EXPECT_EQ(score->CurrentScore(), 0);
}

TEST_F(BallCollisionTest, ARimTouchSinceTheShotMakesTheBasketOrdinary) {
  RecordingHaptics haptics;
  Haptics::Install(&haptics);
  settings->hapticOff = false;
  Collider2D& rim = *easy.normal.colliders[3];
  // The touch may come before or after the upper trigger. Either way the basket drops from 2
  // points to 1, and the net's wait from 1 second to 0.3.
  struct Case {
    bool rimBeforeNetIn, rimAfterNetIn;
    int points;
    float netWait;
    const char* popUp;
  };
  const Case cases[] = {
      {false, false, 2, 1.0f, "PlusTwo"},
      {true, false, 1, 0.3f, "PlusOne"},
      {false, true, 1, 0.3f, "PlusOne"},
  };
  for (const Case& c : cases) {
    score->ResetScore();
    // Clears the pop-ups and particles of the case before, so that the lookups and counts below
    // see just this basket's.
    for (GameObject* o : ObjectPooler::instance->pooledObjects) o->SetActive(false);
    BallCollision::isPerfect = true;  // as every shot does
    if (c.rimBeforeNetIn) Hit(rim);
    EnterAt(*easy.normal.netIn, 0.1f, -3);
    if (c.rimAfterNetIn) Hit(rim);
    EnterAt(*easy.normal.netOut, 0.1f, -3);
    EXPECT_EQ(score->CurrentScore(), c.points);
    EXPECT_FLOAT_EQ(nets->newNetWaitTime, c.netWait);
    GameObject* popUp = ActivePooled(c.popUp);
    ASSERT_NE(popUp, nullptr) << c.popUp;
    EXPECT_TRUE(ApproxEqual(popUp->transform().position(), easy.points->position()));
    EXPECT_EQ(ActiveCount("PerfectShotParticles"), 1) << "the burst comes with every basket";
  }
  EXPECT_TRUE(easy.anim->IsPlaying("NetSquish"));
  // The taps add up over all three cases: one for the perfect basket and one for each rim touch.
  // The ordinary baskets themselves give none.
  EXPECT_EQ(haptics.taps, 3) << "two rim hits and one perfect basket";
}

TEST_F(BallCollisionTest, ARimHitSoundsShakesAndPlaysTheCurrentNetsHit) {
  Collider2D& rim = *easy.normal.colliders[4];
  Hit(rim);
  EXPECT_FALSE(BallCollision::isPerfect);
  EXPECT_TRUE(easy.anim->IsPlaying("NetHit"));
  EXPECT_TRUE(ball->source->isPlaying());
  // The same rim collider is hit again after the swap, so the animation follows the form the net
  // has now, not the collider that was touched.
  nets->SwapPowerUpNet();
  Hit(rim);
  EXPECT_TRUE(easy.big.anim->IsPlaying("NetHit")) << "the power-up form's animation while it is up";
}

TEST_F(BallCollisionTest, APerfectBasketShowsTheCaptionAfterItsWait) {
  Basket();
  EXPECT_FALSE(caption->term().empty());
  EXPECT_EQ(caption->perfectTxt->text, caption->term());
  // Nothing may play on the last frame before the wait is over and the animation must play on the
  // next, which pins the delay to one frame. Other delays in these tests are checked the same way.
  const int wait = FramesFor(0.475);
  scene.Frames(wait - 1);
  EXPECT_FALSE(ball->perfectTxtAnim->isPlaying());
  scene.Frame();
  EXPECT_TRUE(ball->perfectTxtAnim->isPlaying());
}

TEST_F(BallCollisionTest, ThreePerfectBasketsInARowPayOneCoinPerRewardPointApart) {
  const int coinsBefore = coins->coinAmount;
  // Camera targets for successive perfect baskets: each one in the combo goes 0.15 lower than the
  // last, and the fourth value is back at the start because the third basket closes the combo.
  const float drops[] = {-1, -1.15f, -1.3f, -1};
  for (int i = 0; i < 3; ++i) {
    Basket();
    EXPECT_FLOAT_EQ(cameraMovement->targetYpos, drops[i]) << "basket " << i;
    // The third basket pays the reward and sets the count back to 0, so its count is checked after
    // the loop.
    if (i < 2) {
      EXPECT_EQ(ball->comboCount, i + 1);
    }
  }
  EXPECT_EQ(ball->comboCount, 0);
  const Vector3 netAt = easy.root->transform().position();
  EXPECT_TRUE(ApproxEqual(ball->rewardSpawnPointsParent->position(), netAt));
  EXPECT_EQ(coins->coinAmount, coinsBefore + 1) << "the first coin at once";
  const int gap = FramesFor(0.18);
  // The second and third coin each come 0.18 s after the one before; one frame earlier the amount
  // must still be unchanged.
  for (int paid = 2; paid <= 3; ++paid) {
    scene.Frames(gap - 1);
    EXPECT_EQ(coins->coinAmount, coinsBefore + paid - 1);
    scene.Frame();
    EXPECT_EQ(coins->coinAmount, coinsBefore + paid);
  }
  // Waits well past another gap to show that the payment stops at three.
  scene.Frames(60);
  EXPECT_EQ(coins->coinAmount, coinsBefore + 3) << "one coin per reward point";
  EXPECT_EQ(ActiveCount("PlusCoin"), 3);

  Basket();
  EXPECT_FLOAT_EQ(cameraMovement->targetYpos, drops[3]) << "the fourth starts a new combo";
  EXPECT_EQ(ball->comboCount, 1);
}

TEST_F(BallCollisionTest, AnOrdinaryBasketBreaksTheCombo) {
  Basket();
  Basket();
  ASSERT_EQ(ball->comboCount, 2);
  // Stands in for a rim touch. The flag stays down through the basket, so the score is 2 + 2 + 1 =
  // 5.
  BallCollision::isPerfect = false;
  Basket();
  EXPECT_EQ(ball->comboCount, 0);
  EXPECT_FLOAT_EQ(cameraMovement->targetYpos, -0.5f);
  EXPECT_EQ(score->CurrentScore(), 5);
}

TEST_F(BallCollisionTest, ABasketRefillsTheClipAndSendsTheNetAway) {
  for (int i = 0; i < 5; ++i) ammo->UpdateAmmoCount();
  ASSERT_TRUE(ammo->overtime);
  Basket();
  EXPECT_EQ(ammo->ammoCount, 5);
  EXPECT_FALSE(ammo->overtime);
  EXPECT_TRUE(Enabled(easy.normal.colliders, false)) << "the net is on its way out";
}

// The end needs the overtime of the mode in play, the clip's or the timer's, together with the
// Game state. The last two rows have the overtime but another state, and the game must go on.
TEST_F(BallCollisionTest, TheFloorEndsTheGameOnlyInOvertimeInTheGameStateAndOnlyOnce) {
  Collider2D& floor = Solid("Floor");
  struct Case {
    bool timerMode;
    bool overtime;
    States state;
    bool ends;
  };
  const Case cases[] = {
      {false, true, States::Game, true},  {false, false, States::Game, false},    {true, true, States::Game, true},
      {true, false, States::Game, false}, {false, true, States::Tutorial, false}, {true, true, States::Restart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timerMode << " overtime " << c.overtime << " state "
                                    << GameState::Name(c.state));
    ballObj->SetActive(false);
    ballObj->SetActive(true);  // a new game: gameOver clear
    ball->cheerSource->Stop();
    settings->timerModeOn = c.timerMode;
    // Both overtime flags are cleared first, so that the one raised below is the only one up.
    ammo->ResetAmmo();
    timer->ResetTimer();
    if (c.timerMode)
      timer->overtime = c.overtime;
    else
      ammo->overtime = c.overtime;
    pickups->canStart = true;
    nets->EnableNetColliders();
    GameState::curGameState = c.state;
    // The log is shared by all cases, so it is emptied here to make the count below belong to this
    // one.
    log.Clear();
    Hit(floor);
    // The second landing must not end the game again: CheckHighscore is logged once, although the
    // floor puff appears twice.
    Hit(floor);
    EXPECT_EQ(log.Count("CheckHighscore"), c.ends ? 1 : 0);
    EXPECT_EQ(ball->gameOver, c.ends);
    EXPECT_EQ(pickups->canStart, !c.ends) << "the pickups are cleared at the end";
    EXPECT_EQ(Enabled(easy.normal.colliders, false), c.ends) << "the net leaves at the end";
    EXPECT_EQ(ball->cheerSource->isPlaying(), c.ends) << "the whistle";
    EXPECT_EQ(ActiveCount("ShootParticles"), 2) << "the floor puff on every landing";
    for (GameObject* o : ObjectPooler::instance->pooledObjects) o->SetActive(false);
  }
}

TEST_F(BallCollisionTest, TheEndGoesToTheRestartScreenThroughTheProfileCheckOneSecondLater) {
  for (int i = 0; i < 5; ++i) ammo->UpdateAmmoCount();
  Hit(Solid("Floor"));
  ASSERT_TRUE(ball->gameOver);
  scene.Frames(kFps - 1);
  // One frame short of a second the screen still accepts input and no check is pending; the next
  // frame changes both.
  EXPECT_FALSE(gm->waitingForVelmora);
  EXPECT_TRUE(gameGroup->interactable);
  scene.Frame();
  EXPECT_TRUE(gm->waitingForVelmora) << "the profile-checked transition to Restart has begun";
  EXPECT_FALSE(gameGroup->interactable);
}

TEST_F(BallCollisionTest, ABasketBeforeTheLandingCancelsTheEnd) {
  Collider2D& floor = Solid("Floor");
  for (bool timerMode : {false, true}) {
    SCOPED_TRACE(timerMode ? "timer mode" : "clip");
    settings->timerModeOn = timerMode;
    if (timerMode) {
      timer->ResetTimer();
      timer->startTimer = true;
      // Puts the timer just short of its end, so that one frame carries it into overtime the
      // regular way, which also blocks shooting. Setting the flag by hand would leave canShoot as
      // it was.
      timer->lerpTimer = 0.999f;
      scene.Frame();
      ASSERT_TRUE(timer->overtime);
      ASSERT_FALSE(shooter->canShoot);
    } else {
      for (int i = 0; i < 5; ++i) ammo->UpdateAmmoCount();
      ASSERT_TRUE(ammo->overtime);
    }
    Basket();
    if (timerMode) {
      EXPECT_FALSE(timer->overtime);
      EXPECT_TRUE(shooter->canShoot) << "a ball in the air that drops in restores shooting";
      EXPECT_FLOAT_EQ(timer->BarValue(), 100);
      EXPECT_FALSE(timer->startTimer) << "held until the net is back";
    } else {
      EXPECT_FALSE(ammo->overtime);
    }
    // The floor would have ended the game a moment ago; the basket took the overtime away, so the
    // landing is harmless.
    Hit(floor);
    EXPECT_FALSE(ball->gameOver);
  }
}

TEST_F(BallCollisionTest, BordersAndTheFloorBounceWithTheSkinsSoundAndAPuff) {
  Collider2D& border = Solid("Border");
  Hit(border, {5, 2});
  GameObject* puff = ActivePooled("HitParticles");
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(ApproxEqual(puff->transform().position(), Vector3(5, 2)));
  // The pitch may vary from bounce to bounce, so the test accepts 1 give or take 7.5 % instead of
  // one value.
  EXPECT_GE(ball->source->pitch, 0.925f);
  EXPECT_LE(ball->source->pitch, 1.075f);
  EXPECT_TRUE(ball->source->isPlaying());
  EXPECT_EQ(ball->bounce, &bounceClip);
  EXPECT_FLOAT_EQ(ball->bounceVolume, 0.8f);
  EXPECT_TRUE(BallCollision::isPerfect) << "only the rim spoils a perfect shot";
}

// The clip is refilled as in a game, but no points are given, shooting is blocked and the tutorial
// is marked as shown both in the save and in the game manager. The move to the game follows 0.55 s
// later.
TEST_F(BallCollisionTest, TheTutorialsBasketSavesItAndGoesToTheGameWithoutPoints) {
  GameState::curGameState = States::Tutorial;
  Basket();
  EXPECT_EQ(score->CurrentScore(), 0);
  EXPECT_EQ(ammo->ammoCount, 5);
  EXPECT_FALSE(shooter->canShoot);
  EXPECT_EQ(save->tutorialShown(), 1);
  EXPECT_EQ(gm->tutorialShown, 1);
  EXPECT_TRUE(log.Contains("Hide Net"));
  EXPECT_TRUE(log.Contains("Turn off tutorial 1"));
  EXPECT_TRUE(easy.anim->IsPlaying("NetSquish"));
  EXPECT_TRUE(Enabled(easy.normal.colliders, true)) << "the net stays in the tutorial";
  const int wait = FramesFor(0.55);
  scene.Frames(wait - 1);
  EXPECT_FALSE(coverAnim->IsPlaying("TransitionPop"));
  scene.Frame();
  EXPECT_TRUE(coverAnim->IsPlaying("TransitionPop")) << "the plain transition to Game has begun";
}

// The first message is logged for any entry into the lower trigger; the second, and the save, need
// a basket armed by the upper one.
TEST_F(BallCollisionTest, ATutorialNetOutWithoutNetInOnlyLogs) {
  GameState::curGameState = States::Tutorial;
  EnterAt(*easy.normal.netOut, 0.1f, -3);
  EXPECT_TRUE(log.Contains("Hide Net"));
  EXPECT_FALSE(log.Contains("Turn off tutorial"));
  EXPECT_EQ(save->tutorialShown(), 0);
}

TEST_F(BallCollisionTest, EachPickupHasItsEffect) {
  using Kind = PickupSpawner::Kind;
  // effect is null for the coin, which has no effect object of its own. resetsSpawner is false for
  // the clock alone: the spawner still holds that pickup as current after it is taken.
  struct Case {
    Kind kind;
    PickupParts* pickup;
    GameObject* effect;
    bool resetsSpawner;
  };
  const Case cases[] = {
      {Kind::Coin, &coin, nullptr, true},
      {Kind::Reload, &reload, ball->reloadCollected, true},
      {Kind::Scale, &scale, ball->scaleCollected, true},
      {Kind::Unlimited, &unlimitedPickup, ball->unlimitedCollected, true},
      {Kind::Clock, &clockPickup, ball->clockCollected, false},
  };
  // Two shots leave the clip at 3 of 5, so the reload has something to refill.
  ammo->UpdateAmmoCount();
  ammo->UpdateAmmoCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickup->obj->tag);
    const int coinsBefore = coins->coinAmount;
    pickups->canStart = true;
    pickups->SpawnPickup(c.kind);
    // Read before the touch, because the collected pickup is switched off and the spark and effect
    // must appear where it was.
    const Vector3 at = c.pickup->obj->transform().position();
    ball->OnTriggerEnter2D(*c.pickup->collider);
    EXPECT_FALSE(c.pickup->obj->activeSelf());
    GameObject* spark = ActivePooled("PickupSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(ApproxEqual(spark->transform().position(), at));
    if (c.effect) {
      EXPECT_TRUE(c.effect->activeSelf());
      EXPECT_TRUE(ApproxEqual(c.effect->transform().position(), at));
    }
    EXPECT_EQ(pickups->pickupActive, !c.resetsSpawner);
    EXPECT_EQ(pickups->curPickupObj == nullptr, c.resetsSpawner);
    EXPECT_EQ(coins->coinAmount, coinsBefore + (c.kind == Kind::Coin ? 1 : 0));
    for (GameObject* o : ObjectPooler::instance->pooledObjects) o->SetActive(false);
  }
  // These effects touch separate systems and no frame has run since, so none can have worn off and
  // all can be checked together after the loop.
  EXPECT_EQ(ammo->ammoCount, 5) << "the reload filled the clip";
  EXPECT_TRUE(nets->powerUpActive);
  EXPECT_TRUE(easy.big.obj->activeSelf());
  EXPECT_TRUE(unlimited->unlimitedBulletsActive);
  EXPECT_TRUE(timer->freezeActive);
  EXPECT_TRUE(ball->powerUpSource->isPlaying());
}

TEST_F(BallCollisionTest, SwitchingTheBallOnStartsAFreshGame) {
  // Each value is first set to the opposite of a fresh game's, so the checks below can pass only
  // if switching the ball on resets it.
  ball->gameOver = true;
  ball->comboCount = 2;
  BallCollision::isPerfect = false;
  body->SetSimulated(false);
  ballObj->SetActive(false);
  ballObj->SetActive(true);
  EXPECT_FALSE(ball->gameOver);
  EXPECT_EQ(ball->comboCount, 0);
  EXPECT_TRUE(BallCollision::isPerfect);
  EXPECT_TRUE(body->simulated());
  EXPECT_EQ(BallCollision::instance, ball);
}

// With hard mode on, the pop-up position, the animation and the colliders switched off must all
// belong to the hard net, while the easy net stays still. An ordinary basket is used, hence the
// PlusOne pop-up.
TEST_F(BallCollisionTest, HardModeUsesTheHardNetsPopUpsAndAnimations) {
  settings->hardModeOn = true;
  BallCollision::isPerfect = false;
  Basket(hard.normal);
  GameObject* popUp = ActivePooled("PlusOne");
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(ApproxEqual(popUp->transform().position(), hard.points->position()));
  EXPECT_TRUE(hard.anim->IsPlaying("NetSquish"));
  EXPECT_FALSE(easy.anim->isPlaying());
  EXPECT_TRUE(Enabled(hard.normal.colliders, false));
}

}  // namespace
}  // namespace gameplay_test
