// The pickups: which kind comes (the clip and timer-mode rules with their cool-downs), where it
// goes (away from the net), and its life on the field: grow in, pulse, blink, shrink out.
#include <map>

#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

using Kind = PickupSpawner::Kind;

// Lets a failed comparison print the kind's name instead of a number. The switch has no default,
// so a compiler can warn when an enumerator is added without a case.
const char* Name(Kind k) {
  switch (k) {
    case Kind::Coin:
      return "Coin";
    case Kind::Reload:
      return "Reload";
    case Kind::Scale:
      return "Scale";
    case Kind::Unlimited:
      return "Unlimited";
    case Kind::Clock:
      return "Clock";
  }
  return "?";
}

class PickupTest : public GameplayTest {
 protected:
  // Every cool-down reached (true) or still running (false).
  void CoolDowns(bool reloadReady, bool scaleReady, bool unlimitedReady, bool clockReady) {
    // The timers count up, and a timer equal to its length already counts as ready. The 0.01 keeps
    // the other case just short of that limit.
    pickups->reloadTimer = pickups->reloadTimerLength - (reloadReady ? 0 : 0.01f);
    pickups->scaleTimer = pickups->scaleTimerLength - (scaleReady ? 0 : 0.01f);
    pickups->unlimitedTimer = pickups->unlimitedTimerLength - (unlimitedReady ? 0 : 0.01f);
    pickups->clockTimer = pickups->clockTimerLength - (clockReady ? 0 : 0.01f);
  }
  // Runs frames until a pickup is on the field; returns how many it took (-1 if none came).
  int FramesUntilSpawn(int limit) {
    // At least one frame runs before the first look, so a pickup that is already out would give 1.
    // Call it only while pickupActive is false.
    for (int f = 1; f <= limit; ++f) {
      scene.Frame();
      if (pickups->pickupActive) return f;
    }
    return -1;
  }
};

// Both draws are passed in, so no chance is involved. A rule that can't give its pickup falls back
// to a coin. On draw 0, a clip of 4 with the reload cooling down gives a coin even though the
// scale is ready, while a full clip of 5 gives the scale without regard to its cool-down. On draw
// 1, 5 bullets with the scale ready give the scale, 4 give a reload, and 2 give a reload with
// nothing ready.
TEST_F(PickupTest, TheClipRuleWeighsTheClipTheNetAndTheCoolDowns) {
  struct Case {
    int first, second;
    int ammoCount;
    bool overtime, unlimitedOn, bigNet;
    bool reloadReady, scaleReady, unlimitedReady;
    Kind expected;
  };
  const Case cases[] = {
      {0, 0, 1, false, false, false, true, true, true, Kind::Coin},  // half of all pickups
      // 0: reload when it may come and the clip is not full; else scale, unless the big net is up.
      {1, 0, 4, false, false, false, false, true, true, Kind::Coin},
      {1, 0, 4, false, false, false, true, false, false, Kind::Reload},
      {1, 0, 5, false, false, false, true, false, false, Kind::Scale},
      {1, 0, 5, false, false, true, true, true, true, Kind::Coin},
      // 1: scale with a good clip once it may come, else a reload; low on bullets a reload anyway.
      {1, 1, 5, false, false, false, false, true, false, Kind::Scale},
      {1, 1, 4, false, false, false, false, true, false, Kind::Reload},
      {1, 1, 2, false, false, false, false, false, false, Kind::Reload},
      {1, 1, 3, false, false, false, true, false, true, Kind::Coin},
      // 2: unlimited bullets only when ready, not running and with bullets left.
      {1, 2, 3, false, false, false, false, false, true, Kind::Unlimited},
      {1, 2, 3, false, true, false, true, true, true, Kind::Coin},
      {1, 2, 0, true, false, false, true, true, true, Kind::Coin},
      {1, 2, 3, false, false, false, true, true, false, Kind::Coin},
  };
  for (const Case& c : cases) {
    ammo->ammoCount = c.ammoCount;
    ammo->overtime = c.overtime;
    unlimited->unlimitedBulletsActive = c.unlimitedOn;
    nets->powerUpActive = c.bigNet;
    // The clock is ready in every case and is still never the expected kind, since the clip rule
    // does not offer it.
    CoolDowns(c.reloadReady, c.scaleReady, c.unlimitedReady, true);
    EXPECT_STREQ(Name(pickups->ChooseKind(c.first, c.second)), Name(c.expected))
        << "draws " << c.first << "," << c.second << " ammo " << c.ammoCount;
  }
}

// Draw 0 needs the clock's cool-down and no freeze. Draw 1 tries the scale first, so a bar of 10
// with the scale ready gives the scale, not the clock. Without it the limit is 25: that bar gives
// a clock even when frozen and cooling down, while 26 gives a coin.
TEST_F(PickupTest, TheTimerModeRuleOffersTheClockAndTheScaleOnly) {
  settings->timerModeOn = true;
  struct Case {
    int first, second;
    bool clockReady, frozen, scaleReady;
    float bar;
    Kind expected;
  };
  const Case cases[] = {
      {0, 0, true, false, true, 10, Kind::Coin},
      {1, 0, true, false, false, 80, Kind::Clock},
      {1, 0, true, true, false, 80, Kind::Coin},   // not during a freeze
      {1, 0, false, false, true, 10, Kind::Coin},  // not before its cool-down
      {1, 1, false, false, true, 10, Kind::Scale},
      {1, 1, false, true, false, 25, Kind::Clock},  // running out: whatever its cool-down or a freeze
      {1, 1, true, false, false, 26, Kind::Coin},
  };
  for (const Case& c : cases) {
    // Reload and unlimited bullets are kept ready to show that timer mode passes them over.
    CoolDowns(true, c.scaleReady, true, c.clockReady);
    timer->freezeActive = c.frozen;
    timer->SetBar(c.bar);
    EXPECT_STREQ(Name(pickups->ChooseKind(c.first, c.second)), Name(c.expected))
        << "draws " << c.first << "," << c.second << " bar " << c.bar;
  }
}

TEST_F(PickupTest, DrawingTakesTheSecondNumberOnlyOnOneAndFromTheModesRange) {
  for (bool timerMode : {false, true}) {
    SCOPED_TRACE(timerMode ? "timer mode" : "clip");
    settings->timerModeOn = timerMode;
    ammo->ammoCount = 3;
    timer->SetBar(50);
    CoolDowns(true, true, true, true);
    // The same seed is used twice: first to work out the kinds by hand, then to let DrawKind
    // repeat them. The sequences agree only if DrawKind takes its numbers in the same order and
    // from the same ranges.
    Random::InitState(99);
    std::vector<Kind> expected;
    for (int n = 0; n < 400; ++n) {
      const int first = Random::Range(0, 2);
      // The upper bound is excluded, so this gives 0 to 2 for the clip and 0 or 1 in timer mode.
      // After a first draw of 0 no number is used up; taking one anyway would shift all later
      // draws.
      const int second = first == 0 ? 0 : Random::Range(0, timerMode ? 2 : 3);
      expected.push_back(pickups->ChooseKind(first, second));
    }
    Random::InitState(99);
    std::map<Kind, int> seen;
    for (int n = 0; n < 400; ++n) {
      const Kind k = pickups->DrawKind();
      ASSERT_EQ(k, expected[static_cast<size_t>(n)]) << "draw " << n;
      ++seen[k];
    }
    // 180 of 400 is a lower limit only, because rules that can't give their pickup add further
    // coins. Reading a missing kind from the map gives 0, so the zero checks below work without a
    // lookup.
    EXPECT_GE(seen[Kind::Coin], 200 * 9 / 10) << "about half are coins";
    if (timerMode) {
      EXPECT_EQ(seen[Kind::Reload] + seen[Kind::Unlimited], 0) << "no clip in timer mode";
      EXPECT_GT(seen[Kind::Clock], 0);
      EXPECT_GT(seen[Kind::Scale], 0);
    } else {
      EXPECT_EQ(seen[Kind::Clock], 0) << "no countdown without timer mode";
      EXPECT_GT(seen[Kind::Reload], 0);
      EXPECT_GT(seen[Kind::Unlimited], 0);
    }
  }
}

// The same room rule as for the net, seen from the other side. With the net at (3.5, 6) and offset
// 2, the high sides would start at 5.5 and 8, beyond 4.625 and 7, so the pickup goes low on both
// axes. At (0, 1) with offset 6.5, x would need -6.5 or 6.5 and y -5.5 or 7.5, so neither axis has
// room.
TEST_F(PickupTest, APickupKeepsItsDistanceFromTheModesNet) {
  // Area: x in [-4.625, 4.625], y in [-5, 7].
  struct Case {
    Vector2 net;
    float offset;
    bool hardMode;
    Side x, y;
  };
  const Case cases[] = {
      {{0, 2}, 2, false, Side::Both, Side::Both},
      {{3.5f, 6}, 2, false, Side::Low, Side::Low},
      {{-3.5f, -4}, 2, true, Side::High, Side::High},
      {{0, 1}, 6.5f, false, Side::Zero, Side::Zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "net " << c.net.x << ", " << c.net.y << " hard " << c.hardMode);
    settings->hardModeOn = c.hardMode;
    (c.hardMode ? hard : easy).root->transform().SetPosition(c.net);
    pickups->netOffset = c.offset;
    ExpectKeepsAway([&] { return pickups->GetNewPosition(); }, c.net, c.offset,
                    {-pickups->xBounds, PickupSpawner::kBottomLimit}, {pickups->xBounds, pickups->yBounds}, c.x, c.y);
    // The spawner must have measured from the net of the mode in force, which changes between the
    // cases.
    EXPECT_EQ(pickups->curNetTransform, &(c.hardMode ? hard : easy).root->transform());
  }
  EXPECT_FLOAT_EQ(pickups->xBounds, 5.625f - pickups->xOffset);
  EXPECT_FLOAT_EQ(pickups->yBounds, 10 - pickups->yOffset);
}

TEST_F(PickupTest, APickupGrowsInPulsesBlinksAndShrinksOutThenTheSamePausePasses) {
  // Draws the pause that the first and second spawn are both measured against. canStart is set
  // afterwards so that the spawner's clock starts from this reset.
  pickups->ResetPickupSpawner();
  pickups->canStart = true;
  const float pause = pickups->spawnWait;
  ASSERT_GE(pause, pickups->minSpawnWait);
  ASSERT_LE(pause, pickups->maxSpawnWait);
  // The timers sum frame times: allow a frame either side of the exact counts.
  const int first = FramesUntilSpawn(5 * kFps);
  EXPECT_NEAR(first, FramesFor(pause), 1);
  ASSERT_NE(pickups->FieldPickup(), nullptr);
  PickupParts* p = nullptr;
  // The kind is random here, so the parts are found through the object the spawner holds. The
  // later checks then work for whichever kind came.
  for (PickupParts* q : {&coin, &reload, &scale, &unlimitedPickup, &clockPickup})
    if (q->obj == pickups->curPickupObj) p = q;
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->obj->activeSelf());
  EXPECT_TRUE(ApproxEqual(p->obj->transform().localScale, Vector3::zero())) << "CoinIn grows it";
  EXPECT_TRUE(p->anim->IsPlaying("CoinIn"));
  EXPECT_TRUE(p->collider->enabled());
  EXPECT_TRUE(p->renderer->enabled());

  int age = 0;  // frames since the spawn
  // Takes an age since the spawn and runs just the frames still missing. Ages must therefore be
  // given in rising order.
  auto ageTo = [&](int frames) {
    scene.Frames(frames - age);
    age = frames;
  };
  ageTo(FramesFor(0.25) + 1);  // CoinIn is over
  EXPECT_TRUE(p->anim->IsPlaying("CoinPulse"));
  const int warning = FramesFor(pickups->warningTime);
  // The warning is bracketed from two frames before to one frame after, as the summed frame times
  // may cross the limit a frame early or late.
  ageTo(warning - 2);
  EXPECT_FALSE(pickups->isWarning);
  ageTo(warning + 1);
  ASSERT_TRUE(pickups->isWarning);
  EXPECT_FALSE(p->renderer->enabled()) << "the first blink hides it";
  // One flashWait after the first blink the pickup shows again, so blinking alternates and does
  // not just hide it.
  ageTo(warning + 1 + FramesFor(pickups->flashWait));
  EXPECT_TRUE(p->renderer->enabled());
  const int end = FramesFor(pickups->lifetime);
  ageTo(end - 1);
  EXPECT_TRUE(pickups->pickupActive);
  ageTo(end + 1);
  EXPECT_FALSE(pickups->pickupActive);
  EXPECT_TRUE(p->anim->IsPlaying("CoinOut"));
  EXPECT_FALSE(p->collider->enabled());
  // The lifetime can run out during a hidden blink. The renderer has to be on again or CoinOut
  // would play unseen.
  EXPECT_TRUE(p->renderer->enabled());
  EXPECT_TRUE(p->obj->activeSelf()) << "an expired pickup stays, hidden by CoinOut";
  EXPECT_EQ(pickups->curPickupObj, nullptr);
  EXPECT_EQ(pickups->FieldPickup(), nullptr);
  EXPECT_FLOAT_EQ(pickups->spawnWait, pause) << "the pause is not drawn anew";
  // The pause starts at the end of the lifetime, not at the previous spawn. The kind may differ
  // this time, but the wait may not.
  EXPECT_NEAR(FramesUntilSpawn(5 * kFps), FramesFor(pause), 1);
}

TEST_F(PickupTest, TheCurrentKindsCoolDownStandsStillWhileItIsOnTheField) {
  pickups->canStart = true;
  // All four start at the same value, so after a second the running ones stand at 2 and the one on
  // the field stays apart at 0.
  pickups->reloadTimer = pickups->scaleTimer = pickups->unlimitedTimer = pickups->clockTimer = 1;
  pickups->SpawnPickup(Kind::Reload);
  EXPECT_FLOAT_EQ(pickups->reloadTimer, 0) << "choosing a kind restarts its cool-down";
  scene.Frames(kFps);
  EXPECT_FLOAT_EQ(pickups->reloadTimer, 0);
  EXPECT_NEAR(pickups->scaleTimer, 2, 1e-3f);
  EXPECT_NEAR(pickups->clockTimer, 2, 1e-3f);
  // With the spawner stopped, a further second must leave the scale's timer at 2. The tolerance
  // covers the rounding of summed frame times.
  pickups->canStart = false;
  scene.Frames(kFps);
  EXPECT_NEAR(pickups->scaleTimer, 2, 1e-3f) << "nothing runs while the spawner is stopped";
}

TEST_F(PickupTest, ATakenClockStillRunsItsLifetimeBeforeThePause) {
  settings->timerModeOn = true;
  // Without a drawn pause, a new pickup could come within the last frames below and set
  // pickupActive again, hiding that the clock's time had ended.
  pickups->ResetPickupSpawner();  // a pause to follow the clock's lifetime
  pickups->canStart = true;
  pickups->SpawnPickup(Kind::Clock);
  scene.Frames(kFps);
  // The trigger is called directly, so the taking happens at exactly one second without steering
  // the ball there.
  ball->OnTriggerEnter2D(*clockPickup.collider);
  EXPECT_TRUE(timer->freezeActive);
  EXPECT_FALSE(clockPickup.obj->activeSelf());
  EXPECT_TRUE(pickups->pickupActive) << "the spawner treats the clock as still out";
  EXPECT_EQ(pickups->FieldPickup(), nullptr);
  const float clockCoolDown = pickups->clockTimer;
  // One second has passed, so this stops two frames before the end of the full lifetime; the next
  // three frames go one past it. The clock's cool-down must not move meanwhile, because it is
  // still the current kind.
  scene.Frames(FramesFor(pickups->lifetime - 1) - 2);
  EXPECT_TRUE(pickups->pickupActive);
  EXPECT_FLOAT_EQ(pickups->clockTimer, clockCoolDown);
  scene.Frames(3);
  EXPECT_FALSE(pickups->pickupActive);
}

TEST_F(PickupTest, DisablingAllPickupsStopsTheSpawnerButKeepsTheClocksCoolDown) {
  pickups->canStart = true;
  pickups->SpawnPickup(Kind::Scale);
  // A second pickup is switched on behind the spawner's back. Switching off just the current one
  // would leave this coin showing.
  coin.obj->SetActive(true);
  pickups->reloadTimer = pickups->unlimitedTimer = 3;
  pickups->clockTimer = 7;
  pickups->DisableAllPickups();
  for (PickupParts* p : {&coin, &reload, &scale, &unlimitedPickup, &clockPickup}) EXPECT_FALSE(p->obj->activeSelf());
  EXPECT_FALSE(pickups->canStart);
  EXPECT_FALSE(pickups->pickupActive);
  EXPECT_EQ(pickups->curPickupObj, nullptr);
  // One sum is enough for three timers because they count up from zero and can't cancel out. The
  // scale's own timer was already cleared by its spawn.
  EXPECT_EQ(pickups->reloadTimer + pickups->scaleTimer + pickups->unlimitedTimer, 0);
  EXPECT_FLOAT_EQ(pickups->clockTimer, 7) << "carried, paused, into the next game";
}

TEST_F(PickupTest, ResettingEndsTheBlinkingAndDrawsANewPause) {
  pickups->canStart = true;
  pickups->SpawnPickup(Kind::Coin);
  // Resetting in the middle of a hidden blink is the hard case: the renderer must come back on and
  // the blink sequence must end, or it would go on toggling.
  scene.Frames(FramesFor(pickups->warningTime) + 1);
  ASSERT_TRUE(pickups->isWarning);
  ASSERT_FALSE(coin.renderer->enabled());
  pickups->ResetPickupSpawner();
  EXPECT_TRUE(coin.renderer->enabled());
  EXPECT_FALSE(coin.anim->isPlaying());
  EXPECT_FALSE(pickups->pickupActive);
  EXPECT_FALSE(pickups->isWarning);
  EXPECT_EQ(pickups->spawnTimer, 0);
  pickups->ResetPickupObj();
  // A blink sequence that outlived the reset would switch the renderer during this second.
  scene.Frames(kFps);
  EXPECT_TRUE(coin.renderer->enabled()) << "no blinking left running";
}

}  // namespace
}  // namespace gameplay_test
