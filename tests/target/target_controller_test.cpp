// The target: relative steering and its bounds, the kick (direction, spin, cool-down, the clip),
// switching the target off and on, the first touch, the drag hint and the pickups.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "target/target_state.h"
#include "target_fixture.h"

namespace target_test {
namespace {

using States = GameState::States;

// Runs the target in the fixture's scene with a scripted finger and a ball put in place by hand,
// then checks after whole frames what moved, which clip plays, which pooled objects are on and
// what was counted. ReadyToKick and Kicked form a pair: the first leaves the ball at rest with the
// cool-down over, the second takes later movement as the kick. The table-driven tests run their
// cases in one scene, so what an earlier case left behind has to be put back before the next one
// is judged.
class TargetControllerTest : public TargetTest {
 protected:
  // One frame with the finger down, one in which it moves by `pixels`, one in which it is lifted.
  void Drag(Vector2 canvasStart, Vector2 pixels) {
    // Going down and moving take separate frames because the touch itself steers nothing; the
    // whole displacement comes from the middle frame.
    fingers.FingerDown(canvasStart);
    scene.Frame();
    fingers.FingerMove(pixels);
    scene.Frame();
    fingers.FingerUp();
    scene.Frame();
  }
  // Ready to kick at once, with the ball at rest at `b` and the target at `t`.
  void ReadyToKick(Vector2 t, Vector2 b) {
    targetObj->transform().SetPosition(t);
    PlaceBall(b);
    // A kick is due once the timer reaches kBetweenShots, so starting it at that value lets the
    // very next frame kick.
    target->shootTimer = kBetweenShots;
  }
  // Means a kick only as long as nothing else moves the ball: it must have been placed at rest,
  // and gravity must not be pulling on it.
  bool Kicked() const { return ballBody->velocity().sqrMagnitude() > 0; }
  void ClearPool() {
    // Leaves the pool with nothing switched on, so a later ActiveCount sees just what the current
    // case brought out.
    for (GameObject* o : pool->pooledObjects) o->SetActive(false);
  }
};

TEST_F(TargetControllerTest, TheTargetFollowsTheFingersMovementWhereverTheFingerIs) {
  StartGame();
  // World units moved per pixel of finger movement: a move of (30, -20) shifts the target by 30
  // steps right and 20 down, from y = -4 to -4 - 20 * step.
  const float step = kSpeed * Time::kFixedFrame;
  fingers.FingerDown({900, 300});  // far from the target, which is at (0, -4)
  scene.Frame();
  EXPECT_TRUE(ApproxEqual(TargetAt(), {0, -4, 0})) << "a finger going down moves nothing";
  fingers.FingerMove({30, -20});
  scene.Frame();
  EXPECT_NEAR(TargetAt().x, 30 * step, 1e-5);
  EXPECT_NEAR(TargetAt().y, -4 - 20 * step, 1e-5);
  const Vector3 held = TargetAt();
  scene.Frames(20);
  EXPECT_TRUE(ApproxEqual(TargetAt(), held)) << "a finger held still moves nothing";
  fingers.FingerUp();
  scene.Frame();
  // This touch lands 800 pixels left of the first one. Had the jump counted as movement, x would
  // be far off; the expected change is the 50 pixels moved afterwards.
  fingers.FingerDown({100, 1700});
  scene.Frame();
  fingers.FingerMove({-50, 10});
  scene.Frame();
  EXPECT_NEAR(TargetAt().x, held.x - 50 * step, 1e-5) << "a new finger carries on from where the target is";
  EXPECT_NEAR(TargetAt().y, held.y + 10 * step, 1e-5);

  target->DisableTarget();
  const Vector3 stopped = TargetAt();
  // The second finger is still down here, so this is a movement that would steer the target if it
  // were on.
  fingers.FingerMove({200, 200});
  scene.Frame();
  EXPECT_TRUE(ApproxEqual(TargetAt(), stopped)) << "a disabled target stays put";
}

TEST_F(TargetControllerTest, TheTargetStopsAtTheSideEdgesAndAtYBoundsTopAndBottom) {
  StartGame();
  // The table below is written for exactly these bounds. The side edge is the camera's half height
  // times the screen's aspect: 10 * 1080 / 1920 = 5.625.
  ASSERT_FLOAT_EQ(target->xBounds, 5.625f);
  ASSERT_FLOAT_EQ(target->yBounds, 8);
  ASSERT_TRUE(ApproxEqual(target->ballStartPos, {0, 12}));
  struct Case {
    Vector2 pixels;
    Vector3 end;  // the target starts at (0, -4, 0.3)
  };
  const float step = kSpeed * Time::kFixedFrame;
  // The starting z of 0.3 works as a marker: a move that is stopped at an edge ends with z at 0,
  // while one that stays inside leaves it alone. The 3000 pixel moves are large enough to pass a
  // bound within one frame, and the diagonal ones check that both axes are held together.
  const Case cases[] = {
      {{3000, 0}, {5.625f, -4, 0}},
      {{-3000, 0}, {-5.625f, -4, 0}},
      {{0, 3000}, {0, 8, 0}},
      {{0, -3000}, {0, -8, 0}},
      {{3000, 3000}, {5.625f, 8, 0}},
      {{-3000, -3000}, {-5.625f, -8, 0}},
      {{100, 100}, {100 * step, -4 + 100 * step, 0.3f}},  // inside: no correction, z kept
  };
  for (const Case& c : cases) {
    targetObj->transform().SetPosition({0, -4, 0.3f});
    Drag({540, 960}, c.pixels);
    const Vector3 at = TargetAt();
    EXPECT_NEAR(at.x, c.end.x, 1e-5) << c.pixels.x << "," << c.pixels.y;
    EXPECT_NEAR(at.y, c.end.y, 1e-5) << c.pixels.x << "," << c.pixels.y;
    EXPECT_FLOAT_EQ(at.z, c.end.z) << c.pixels.x << "," << c.pixels.y;
  }
}

TEST_F(TargetControllerTest, TheKickPushesAwayFromTheTargetsVerticalLineAndSpinsTheBallAwayFromIt) {
  RecordingHaptics haptics;
  Haptics::Install(&haptics);
  StartGame();
  struct Case {
    const char* what;
    Vector2 t, b;
    Vector2 direction;
    float spinSign;
  };
  // The expected push is (ball x - target x, 2), normalized: the height of the ball above the
  // target does not enter. For the second case that is 1 - 0 = 1, giving (1, 2); for the third 1.2
  // - 2 = -0.8, giving (-0.8, 2). A ball exactly on the line counts as left for the spin, hence
  // its -1.
  const Case cases[] = {
      {"on the line: straight up", {0, -4}, {0, -3.5f}, {0, 1}, -1},
      {"right of the line", {0, -4}, {1, -3.8f}, Vector2{1, 2}.normalized(), +1},
      {"left of the line", {2, 0}, {1.2f, 0.6f}, Vector2{-0.8f, 2}.normalized(), -1},
  };
  int shots = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPool();
    // Cleared so that finding it true after the frame shows that this kick set it, not the
    // previous case.
    ball->isPerfect = false;
    const int before = ammo->ammoCount;
    ReadyToKick(c.t, c.b);
    scene.Frame();
    ++shots;
    const Vector2 v = ballBody->velocity();
    // The thrust is an impulse from rest, so the velocity is simply impulse over mass along the
    // direction.
    EXPECT_NEAR(v.x, c.direction.x * kThrust / kBallMass, 1e-4);
    EXPECT_NEAR(v.y, c.direction.y * kThrust / kBallMass, 1e-4);
    // The impulse acts on a line through the ball's centre: the spin is the torque's alone.
    const float spin = c.spinSign * kTorque / ballBody->inertia() * Mathf::Rad2Deg;
    // Torque over inertia gives radians per second, turned into degrees to match Spin(). The
    // tolerance is a thousandth of the expected value, since a fixed one would not suit its size.
    EXPECT_NEAR(ball->Spin(), spin, 1e-3f * std::fabs(spin));
    EXPECT_TRUE(ball->isPerfect);
    EXPECT_EQ(ammo->ammoCount, before - 1);
    EXPECT_TRUE(targetAnim->IsPlaying("TargetShot"));
    EXPECT_EQ(ActiveCount("ShootParticles"), 1);
    EXPECT_EQ(ActiveCount("Shell"), 1);
    for (GameObject* o : pool->pooledObjects) {
      if (o->activeInHierarchy()) {
        EXPECT_TRUE(ApproxEqual(o->transform().position(), Vector3(c.t))) << o->tag;
      }
    }
    EXPECT_EQ(target->shootTimer, Time::deltaTime) << "reset by the kick, then one frame's time";
    // Each case spends a bullet; refilling keeps the clip from running down and switching the
    // target off midway.
    ammo->ResetAmmo();
  }
  // One light tap is expected per kick, summed over the cases.
  EXPECT_EQ(haptics.taps, shots);
}

TEST_F(TargetControllerTest, ABallStayingInTheAreaIsKickedOncePerTimeBetweenShots) {
  settings->timerModeOn = true;  // free shots, so only the cool-down decides
  StartGame();
  // The cool-down adds one frame's time per frame; the next kick comes once it reaches the limit.
  int gap = 0;
  // Adds up in float, frame by frame, as the cool-down does, so rounding falls the same way.
  // Dividing the two constants could be a frame off.
  for (float acc = 0; acc < kBetweenShots; acc += Time::kFixedFrame) ++gap;
  std::vector<int> kicks;
  ReadyToKick({0, -4}, {0.3f, -3.6f});
  for (int frame = 0; frame < 4 * gap; ++frame) {
    scene.Frame();
    if (Kicked()) kicks.push_back(frame);
    // Done after looking for a kick, so that its velocity is read first and then wiped; otherwise
    // one kick would be counted again in later frames.
    PlaceBall({0.3f, -3.6f});  // back into the area, at rest
  }
  ASSERT_EQ(kicks.size(), 4u);
  // The timer starts full, so the kicks fall on frames 0, gap, 2 * gap and 3 * gap: four within
  // the 4 * gap frames run.
  for (size_t i = 0; i < kicks.size(); ++i) EXPECT_EQ(kicks[i], static_cast<int>(i) * gap);

  // Switched off, the target neither kicks nor counts down; back on, it counts on from there.
  ReadyToKick({0, -4}, {0.3f, -3.6f});
  scene.Frame();
  ASSERT_TRUE(Kicked());
  const int before = gap / 2;
  ballObj->transform().SetPosition({-4, 4, 0});  // out of the area
  ballBody->SetVelocity({0, 0});
  // With the ball away, the cool-down runs for half the gap without a kick resetting it.
  scene.Frames(before);
  target->DisableTarget();
  const float waited = target->shootTimer;
  // Twice the gap would be more than enough for a kick if the timer were still running, even
  // though the ball lies in the area throughout.
  for (int frame = 0; frame < 2 * gap; ++frame) {
    PlaceBall({0.3f, -3.6f});
    scene.Frame();
    EXPECT_FALSE(Kicked());
  }
  EXPECT_EQ(target->shootTimer, waited);
  target->EnableTarget();
  int frames = 0;
  do {
    PlaceBall({0.3f, -3.6f});
    scene.Frame();
    ++frames;
  } while (!Kicked() && frames < 2 * gap);
  // The frames before and after the switch-off add up to one gap. With a gap of 21, 10 pass before
  // it and 11 remain. The loop's limit of 2 * gap turns a kick that does not come into a failed
  // check instead of a hang.
  EXPECT_EQ(frames, gap - before);

  // Allowed to move but not to shoot: the cool-down runs, no kick.
  PlaceBall({0.3f, -3.6f});
  // The previous kick restarted the cool-down, and 2 * gap frames see it through, so at the end
  // canShoot is what holds the kick back.
  target->canShoot = false;
  scene.Frames(2 * gap);
  EXPECT_FALSE(Kicked());
  EXPECT_GE(target->shootTimer, kBetweenShots);
}

TEST_F(TargetControllerTest, AKickNeedsABulletAndUsesOneOnlyInAClipGame) {
  struct Case {
    const char* what;
    States state;
    bool timerMode;
    bool unlimitedBullets;
    int ammoBefore;
    bool kicks;
    int ammoAfter;
  };
  // Two rules are crossed here. Outside timer mode a kick needs a bullet in the clip, in the
  // tutorial too; a bullet is spent just in the Game state, with timer mode and unlimited bullets
  // both off.
  const Case cases[] = {
      {"clip game", States::Game, false, false, kClip, true, kClip - 1},
      {"clip game, empty clip", States::Game, false, false, 0, false, 0},
      {"clip game, unlimited bullets", States::Game, false, true, kClip, true, kClip},
      {"tutorial", States::Tutorial, false, false, kClip, true, kClip},
      {"tutorial, empty clip", States::Tutorial, false, false, 0, false, 0},
      {"timer game, empty clip", States::Game, true, false, 0, true, 0},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState::curGameState = c.state;
    settings->timerModeOn = c.timerMode;
    unlimited->unlimitedBulletsActive = c.unlimitedBullets;
    // Fills the clip, then draws it down a bullet per call to the case's count. Reaching 0 this
    // way switches the target off as a real last shot would, which is why it is enabled again
    // below.
    ammo->ResetAmmo();
    while (ammo->ammoCount > c.ammoBefore) ammo->UpdateAmmoCount();
    target->EnableTarget();  // whatever the clip did to it
    ReadyToKick({0, -4}, {0, -3.5f});
    scene.Frame();
    EXPECT_EQ(Kicked(), c.kicks);
    EXPECT_EQ(ammo->ammoCount, c.ammoAfter);
  }
  unlimited->unlimitedBulletsActive = false;
}

TEST_F(TargetControllerTest, SwitchingTheTargetOffAndOnPlaysItsClipsAndTogglesItsBody) {
  StartGame();
  // Starting a game already brings the target in, so its entrance clip runs before any call made
  // here.
  EXPECT_TRUE(targetAnim->IsPlaying("TargetIn"));
  target->DisableTarget();
  EXPECT_FALSE(target->canMove);
  EXPECT_FALSE(target->canShoot);
  EXPECT_FALSE(targetBody->simulated());
  EXPECT_TRUE(targetAnim->IsPlaying("TargetOut"));
  target->EnableTarget();
  EXPECT_TRUE(target->canMove);
  EXPECT_TRUE(target->canShoot);
  EXPECT_TRUE(targetBody->simulated());
  EXPECT_TRUE(targetAnim->IsPlaying("TargetIn"));
}

TEST_F(TargetControllerTest, TheLastBulletSwitchesTheTargetOff) {
  StartGame();
  // Setting up each shot anew skips the cool-down, so kClip frames empty the clip. The last kick
  // still happens; the switch-off follows from it.
  for (int shot = 0; shot < kClip; ++shot) {
    ReadyToKick({0, -4}, {0, -3.5f});
    scene.Frame();
    ASSERT_TRUE(Kicked()) << "shot " << shot;
  }
  EXPECT_TRUE(ammo->overtime);
  EXPECT_FALSE(target->canShoot);
  EXPECT_FALSE(target->canMove);
  EXPECT_FALSE(targetBody->simulated());
  EXPECT_TRUE(targetAnim->IsPlaying("TargetOut"));
}

TEST_F(TargetControllerTest, TheFirstTouchReleasesTheBallAndStartsTheClockOnlyInATimerGame) {
  // Without a pull the ball would stay at its start whether held or released. With it, 30 frames
  // at height 12 show that it is held, and a lower y later shows that it was let go.
  world.gravity = {0, -9.81f};
  struct Case {
    States state;
    bool timerMode;
    bool clockStarts;
  };
  // The clock needs both the Game state and timer mode; the other two rows each take one of them
  // away.
  const Case cases[] = {
      {States::Game, true, true},
      {States::Game, false, false},
      {States::Tutorial, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << GameState::Name(c.state) << (c.timerMode ? " timer" : " clip"));
    GameState::curGameState = c.state;
    settings->timerModeOn = c.timerMode;
    // Stops a clock started by the previous case, which would otherwise pass for one started by
    // this touch.
    timer->ResetTimer();
    StartGame();
    scene.Frames(30);
    EXPECT_TRUE(ApproxEqual(ballObj->transform().position(), {0, 12, 0})) << "the ball hangs until the first touch";
    EXPECT_FALSE(ballBody->simulated());
    EXPECT_FALSE(target->hasTouched);

    fingers.Tap({540, 960});
    scene.Frame();
    EXPECT_TRUE(target->hasTouched);
    EXPECT_TRUE(ballBody->simulated());
    EXPECT_EQ(timer->startTimer, c.clockStarts);
    EXPECT_EQ(timer->moveHand, c.clockStarts);
    scene.Frames(10);
    EXPECT_LT(ballObj->transform().position().y, 12) << "it falls";

    // Later touches do not start anything again.
    timer->startTimer = timer->moveHand = false;
    // The flags were cleared by hand just above, so they would turn true again if this second
    // touch were handled like the first.
    fingers.Tap({540, 960});
    scene.Frames(2);
    EXPECT_FALSE(timer->startTimer);
  }
}

TEST_F(TargetControllerTest, TheDragHintShowsOnItsScreenAndFadesOutOneSecondAfterTheFirstTouch) {
  // Counts across both screens because the picture sequence carries on between them: call 1 shows
  // handSprites[0], call 2 shows handSprites[1].
  int calls = 0;
  for (const States state : {States::Game, States::Tutorial}) {
    SCOPED_TRACE(GameState::Name(state));
    const bool game = state == States::Game;
    Hand& hand = game ? gameHand : tutorialHand;
    Hand& other = game ? tutorialHand : gameHand;
    GameState::curGameState = state;
    StartGame();
    // Set to a different size first, so the 0.4 found afterwards must come from
    // EnableTutorialHand.
    hand.rect->transform().localScale = {1, 1, 1};
    target->EnableTutorialHand();
    ++calls;
    EXPECT_TRUE(ApproxEqual(hand.image->color, Color::white()));
    EXPECT_TRUE(ApproxEqual(hand.rect->transform().localScale, {0.4f, 0.4f, 1}));
    EXPECT_TRUE(hand.loop->enabled());
    EXPECT_FALSE(other.loop->enabled());
    // Both hands take their next picture, in turn.
    EXPECT_EQ(hand.image->sprite, &handSprites[(calls - 1) % 2]);
    EXPECT_EQ(other.image->sprite, hand.image->sprite);

    fingers.Tap({540, 960});
    scene.Frame();
    // FramesFor(1.0) is 60. After the frame that takes the tap, 59 more leave the hint opaque, and
    // the 60th is the first to fade it.
    scene.Frames(FramesFor(1.0) - 1);
    EXPECT_EQ(hand.image->color.a, 1) << "the hint stays a second";
    scene.Frame();
    EXPECT_LT(hand.image->color.a, 1);
    int frames = 0;
    // The hand's loop is checked before each frame, while alpha is still above 0.1, and must be
    // off once alpha has reached that mark. The limit of 600 frames ends the loop if the fade
    // stalls.
    while (hand.image->color.a > 0.1f && frames < 600) {
      EXPECT_TRUE(hand.loop->enabled());
      scene.Frame();
      ++frames;
    }
    EXPECT_FALSE(hand.loop->enabled()) << "the hand stops moving once it is nearly gone";
    scene.Frames(300);
    EXPECT_EQ(hand.image->color.a, 0) << "the fade ends fully transparent";
  }
}

TEST_F(TargetControllerTest, TheTargetCollectsPickupsWhileItIsSwitchedOn) {
  struct Case {
    const char* tag;
    bool targetOn;
  };
  const Case cases[] = {{"Coin", true}, {"Reload", true}, {"Coin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.targetOn ? "" : ", target off"));
    StartGame();
    // Takes the ball out of play so that no kick can spend a bullet and upset the ammo count.
    ballObj->SetActive(false);
    if (!c.targetOn) target->DisableTarget();
    ClearPool();
    reloadCollected->SetActive(false);
    // Two bullets are taken so that a refill can be seen: a reload brings the count back to kClip,
    // while a coin or an ignored pickup leaves kClip - 2.
    ammo->UpdateAmmoCount();
    ammo->UpdateAmmoCount();
    const int coinsBefore = coins->coinAmount;
    GameObject& pickup = Make(c.tag);
    pickup.tag = c.tag;
    pickup.transform().localPosition = {0.8f, -4};
    CircleCollider2D& area = pickup.AddComponent<CircleCollider2D>();
    area.radius = 0.5f;
    area.isTrigger = true;
    scene.Frames(2);
    const bool coin = std::string(c.tag) == "Coin";
    // Being collected shows as the pickup switching itself off; with the target off it stays
    // active and the spark, coin and reload checks all expect nothing.
    EXPECT_EQ(pickup.activeSelf(), !c.targetOn);
    EXPECT_EQ(ActiveCount("PickupSpark"), c.targetOn ? 1 : 0);
    EXPECT_EQ(coins->coinAmount, coinsBefore + (c.targetOn && coin ? 1 : 0));
    EXPECT_EQ(ActiveCount("PlusCoin"), c.targetOn && coin ? 1 : 0);
    EXPECT_EQ(ammo->ammoCount, c.targetOn && !coin ? kClip : kClip - 2);
    EXPECT_EQ(reloadCollected->activeSelf(), c.targetOn && !coin);
    if (reloadCollected->activeSelf()) {
      EXPECT_TRUE(ApproxEqual(reloadCollected->transform().position(), {0.8f, -4, 0}));
    }
    // Removes this case's pickup so that the next case is judged by its own.
    scene.Destroy(pickup);
    scene.Frame();
  }
}

TEST_F(TargetControllerTest, TheAutomationStateShowsTheTargetAndTheBall) {
  StartGame();
  targetObj->transform().SetPosition({1.5f, -2, 0});
  PlaceBall({-1, 3});
  ballBody->SetVelocity({2, -1});
  nlohmann::json state = nlohmann::json::object();
  // No frame runs between placing the objects and writing the state, so the values must equal
  // those just set, without any movement or physics in between.
  WriteTargetState(state);
  EXPECT_FLOAT_EQ(state["target"]["x"].get<float>(), 1.5f);
  EXPECT_FLOAT_EQ(state["target"]["y"].get<float>(), -2);
  EXPECT_TRUE(state["target"]["canMove"].get<bool>());
  EXPECT_TRUE(state["target"]["canShoot"].get<bool>());
  EXPECT_FLOAT_EQ(state["targetBall"]["x"].get<float>(), -1);
  EXPECT_FLOAT_EQ(state["targetBall"]["vx"].get<float>(), 2);
  EXPECT_FLOAT_EQ(state["targetBall"]["vy"].get<float>(), -1);
  // These fields are checked for presence alone, not for their values.
  for (const char* field : {"y", "angle", "spin"}) EXPECT_TRUE(state["targetBall"].contains(field)) << field;
}

}  // namespace
}  // namespace target_test
