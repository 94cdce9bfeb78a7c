// The countdown of timer mode: periods that shrink to their floor, the drain and overtime, the
// clock pickup's freeze, the ticking hand, and the net holding the clock after a basket.
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

// Checks a countdown bar that runs from 100 to 0 and stops the shooter once it is empty. The
// fixture turns timer mode on and resets the timer; the tests then write the timer's fields
// directly, run a counted number of frames and read back the bar, the hand, the animations and the
// fill sprite. Frame counts come from seconds through FramesFor, so many checks sit just before
// and just after the frame of an event. A test that needs a running clock sets startTimer after
// the reset, because ResetTimer clears it.
class TimerTest : public GameplayTest {
 protected:
  TimerTest() {
    settings->timerModeOn = true;
    timer->ResetTimer();
  }
  // The bar drains from `value` on (the period is the current one).
  void RunFrom(float value) {
    // lerpTimer is the elapsed share of the period and has to agree with the bar: a value of 30
    // gives 0.7.
    timer->lerpTimer = (100 - value) / 100;
    timer->SetBar(value);
    timer->startTimer = true;
  }
};

TEST_F(TimerTest, TheHandsAnglesGoRoundClockwiseInSixDegreeSteps) {
  // 60 entries of 6 degrees make one full turn, with the angle falling from 354 to 0.
  ASSERT_EQ(timer->rotations.size(), 60u);
  EXPECT_FLOAT_EQ(timer->rotations.front(), 354);
  EXPECT_FLOAT_EQ(timer->rotations[1], 348);
  EXPECT_FLOAT_EQ(timer->rotations.back(), 0);
  EXPECT_TRUE(ApproxEqual(timer->sliderScale, Vector3(0.8f, 0.8f, 1))) << "the bar's resting scale";
}

TEST_F(TimerTest, EachRefillIsShorterUntilTheNextStepWouldGoBelowTheFloor) {
  struct Case {
    float maxTime, minTime, decrease;
    std::vector<float> periods;  // after the reset, then after each basket
  };
  // A step is taken only if its result is not below minTime. With 10, 4, 2 the period reaches 4
  // and stays, since 2 would be under the floor. With 2.5 it stops at 5, because 2.5 would be
  // under 4, so the floor itself is not reached.
  const Case cases[] = {
      {10, 4, 2, {10, 8, 6, 4, 4, 4}},
      {10, 4, 2.5f, {10, 7.5f, 5, 5, 5}},  // stays above the floor
      {5, 5, 1, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    timer->maxTime = c.maxTime;
    timer->minTime = c.minTime;
    timer->decreaseAmount = c.decrease;
    timer->ResetTimer();
    for (size_t i = 0; i < c.periods.size(); ++i) {
      // Entry 0 is the state right after the reset, so the baskets start with entry 1.
      if (i > 0) timer->UpdateTimer();
      EXPECT_FLOAT_EQ(timer->curTime, c.periods[i]) << "max " << c.maxTime << " basket " << i;
      EXPECT_FLOAT_EQ(timer->BarValue(), 100);
    }
  }
}

TEST_F(TimerTest, AFullBarEmptiesInItsPeriodThenOvertimeStopsTheShooter) {
  timer->maxTime = 2;
  timer->ResetTimer();
  timer->startTimer = true;
  timer->moveHand = true;
  scene.Frames(kFps);
  EXPECT_NEAR(timer->BarValue(), 50, 0.01f);
  EXPECT_FALSE(timer->isWarning);
  // 0.2 s of a 2 s period is 10 points, which takes the bar from 50 to 40; the extra frame brings
  // it under the warning limit.
  scene.Frames(FramesFor(0.2) + 1);  // below 40
  EXPECT_TRUE(timer->isWarning);
  EXPECT_TRUE(timer->sliderAnim->IsPlaying("TimerWarning"));
  // The drain sums frame times: the exact frame may be one later.
  scene.Frames(2 * kFps - kFps - FramesFor(0.2) - 2);
  // The frames so far add up to 2 * kFps - 1, one short of the whole period, so a little must be
  // left.
  EXPECT_GT(timer->BarValue(), 0);
  EXPECT_FALSE(timer->overtime);
  scene.Frames(2);
  EXPECT_FLOAT_EQ(timer->BarValue(), 0);
  EXPECT_TRUE(timer->overtime);
  EXPECT_FALSE(timer->startTimer);
  EXPECT_FALSE(timer->moveHand);
  EXPECT_FALSE(shooter->canShoot);
  EXPECT_TRUE(timer->timerAnim->isPlaying()) << "the time-up animation";
  EXPECT_FALSE(timer->sliderAnim->isPlaying());
  EXPECT_TRUE(ApproxEqual(timer->sliderRectTransform->transform().localScale, timer->sliderScale));

  // The body must stay at rest even though a shot is asked for, because overtime has cleared
  // canShoot.
  shooter->CheckShot();
  EXPECT_TRUE(ApproxEqual(body->velocity(), Vector2{})) << "no shot in overtime";
  scene.Frames(FramesFor(0.5) + 2);
  EXPECT_TRUE(timer->timerAnim->isPlaying()) << "it repeats while the bar is empty";
}

TEST_F(TimerTest, TheBarRunsOnlyInTheGameWithTimerModeOnceStarted) {
  struct Case {
    GameState::States state;
    bool timerMode, started;
    bool drains;
  };
  const Case cases[] = {
      {GameState::States::Game, true, true, true},
      {GameState::States::Game, true, false, false},  // before the first shot
      {GameState::States::Tutorial, true, true, false},
      {GameState::States::Game, false, true, false},
  };
  for (const Case& c : cases) {
    timer->ResetTimer();
    // This has to follow ResetTimer, which would set the flag back to false.
    timer->startTimer = c.started;
    settings->timerModeOn = c.timerMode;
    GameState::curGameState = c.state;
    scene.Frames(10);
    EXPECT_EQ(timer->BarValue() < 100, c.drains) << GameState::Name(c.state) << " timer " << c.timerMode;
  }
}

TEST_F(TimerTest, TheFirstShotStartsTheClockAndTheHand) {
  // With hasTouched false this counts as the first shot, the one that starts the clock.
  shooter->hasTouched = false;
  shooter->CheckShot();
  EXPECT_TRUE(timer->startTimer);
  EXPECT_TRUE(timer->moveHand);
  EXPECT_FLOAT_EQ(timer->handRectTransform->transform().localEulerAngles.z, 354) << "the first tick at once";
  EXPECT_EQ(ammo->ammoCount, ammo->maxAmmo) << "no bullets used in timer mode";
  scene.Frames(kFps);
  EXPECT_LT(timer->BarValue(), 100);
}

TEST_F(TimerTest, TheHandTicksEveryStepOnlyWhileItMoves) {
  timer->moveHand = true;
  // The sequence runs up to its first wait inside StartSequence, so the hand is at 354 before a
  // frame has passed.
  timer->StartSequence(timer->MoveHand(), "MoveHand");
  auto hand = [&] { return timer->handRectTransform->transform().localEulerAngles.z; };
  EXPECT_FLOAT_EQ(hand(), 354);
  const int step = FramesFor(0.35);
  scene.Frames(step - 1);
  EXPECT_FLOAT_EQ(hand(), 354);
  scene.Frame();
  EXPECT_FLOAT_EQ(hand(), 348);
  // Clearing the flag pauses the hand but does not end the sequence: setting it again is enough to
  // reach 342, without a new start.
  timer->moveHand = false;
  scene.Frames(3 * step);
  EXPECT_FLOAT_EQ(hand(), 348) << "it holds its angle";
  timer->moveHand = true;
  scene.Frames(step);
  EXPECT_FLOAT_EQ(hand(), 342) << "and goes on from where it was";
  // moveHand is still true here, so it is the stopped sequence that keeps the hand at 342.
  timer->StopSequence("MoveHand");
  scene.Frames(2 * step);
  EXPECT_FLOAT_EQ(hand(), 342);
}

TEST_F(TimerTest, TheClockHoldsTheBarForTheFreezeThenItDrainsOn) {
  RunFrom(30);
  // RunFrom does not touch the hand, so it is set moving here to show that the freeze stops it and
  // later lets it go on.
  timer->moveHand = true;
  timer->FreezeTimer();
  EXPECT_TRUE(timer->freezeActive);
  EXPECT_FALSE(timer->moveHand);
  EXPECT_EQ(timer->fillImage->sprite, &frozenFill);
  EXPECT_TRUE(timer->sliderAnim->IsPlaying("TimerReset"));
  const int freeze = FramesFor(timer->freezeLength);
  scene.Frames(freeze - 1);
  EXPECT_FLOAT_EQ(timer->BarValue(), 30) << "neither drains nor refills";
  EXPECT_TRUE(timer->freezeActive);

  timer->FreezeTimer();  // a second clock: the full freeze again
  // Had the first freeze kept its own end, it would have run out one frame into this stretch.
  scene.Frames(freeze - 1);
  EXPECT_TRUE(timer->freezeActive);
  EXPECT_FLOAT_EQ(timer->BarValue(), 30);
  scene.Frames(2);
  EXPECT_FALSE(timer->freezeActive);
  EXPECT_TRUE(timer->moveHand);
  EXPECT_EQ(timer->fillImage->sprite, &defaultFill);
  scene.Frame();
  EXPECT_LT(timer->BarValue(), 30) << "the drain resumes with the next frame";
}

TEST_F(TimerTest, AResetClearsEverything) {
  // Half a point is left, with lerpTimer at 0.995, so five frames are enough to reach overtime.
  RunFrom(0.5f);
  timer->FreezeTimer();
  // Only the flag is cleared, so the bar can drain to its end although a freeze was started.
  timer->freezeActive = false;
  scene.Frames(5);
  ASSERT_TRUE(timer->overtime);
  timer->timerRectTransform->transform().localEulerAngles.z = 20;
  timer->sliderRectTransform->transform().localScale = {1.2f, 1.2f, 1};
  timer->UpdateTimer();
  // A period that differs from maxTime shows that the reset restores it.
  timer->curTime = 3;
  timer->ResetTimer();
  EXPECT_FALSE(timer->overtime);
  EXPECT_FALSE(timer->freezeActive);
  EXPECT_FALSE(timer->startTimer);
  EXPECT_FALSE(timer->isWarning);
  EXPECT_FLOAT_EQ(timer->lerpTimer, 0);
  EXPECT_FLOAT_EQ(timer->curTime, timer->maxTime);
  EXPECT_FLOAT_EQ(timer->BarValue(), 100);
  EXPECT_FLOAT_EQ(timer->timerSlider->value(), 100);
  EXPECT_FALSE(timer->timerAnim->isPlaying());
  EXPECT_FALSE(timer->sliderAnim->isPlaying());
  EXPECT_FLOAT_EQ(timer->timerRectTransform->transform().localEulerAngles.z, 0);
  EXPECT_TRUE(ApproxEqual(timer->sliderRectTransform->transform().localScale, timer->sliderScale));
  EXPECT_EQ(timer->fillImage->sprite, &defaultFill);
}

TEST_F(TimerTest, AfterABasketTheClockWaitsForTheNetAndThenForAQuarterMore) {
  struct Case {
    bool fired, frozen;
    bool runs, handMoves;
  };
  const Case cases[] = {
      {true, false, true, true},
      {true, true, true, false},  // the hand stays still during a freeze
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fired " << c.fired << " frozen " << c.frozen);
    timer->ResetTimer();
    RunFrom(60);
    // Without a fired shot the clock must stay stopped even when the net is back.
    shooter->hasTouched = c.fired;
    if (c.frozen) timer->FreezeTimer();
    Basket();  // perfect: the net stays away 1 s after its 0.575 s leaving delay
    EXPECT_FALSE(timer->startTimer);
    EXPECT_FLOAT_EQ(timer->BarValue(), 100);
    EXPECT_TRUE(timer->sliderAnim->IsPlaying("TimerReset"));
    // The waits add up to 1.725 s. Each is turned into frames on its own, so the rounding of each
    // one counts.
    const int back = FramesFor(0.575) + FramesFor(1.0) + FramesFor(0.15);
    scene.Frames(back - 1);
    EXPECT_FALSE(timer->startTimer);
    EXPECT_FLOAT_EQ(timer->BarValue(), 100) << "no drain while the net is away";
    scene.Frame();
    EXPECT_EQ(timer->startTimer, c.runs);
    EXPECT_EQ(timer->moveHand, c.handMoves);
    // Ends the freeze by hand so that it does not carry over into the next case.
    timer->freezeActive = false;
  }
}

}  // namespace
}  // namespace gameplay_test
