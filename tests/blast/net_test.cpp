// The net: its placement area, keeping its distance from the pickup, leaving and coming back
// after a basket, and the power-up net with its time limit and flashes.
#include <cmath>

#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

using States = GameState::States;
// The two values are the half extents of the view: 5.625 over 10 is a 9:16 portrait screen. The
// margins below are subtracted from them.
constexpr float kCornerX = 5.625f;  // the screen's top right corner in world units
constexpr float kCornerY = 10;

class NetTest : public GameplayTest {
 protected:
  // Sets up just what the net looks at, the position, the active flag and the current pickup
  // object. It bypasses the spawner's own spawning, so its timers and pickupActive stay as they
  // were.
  void PutPickup(Vector2 at) {
    coin.obj->transform().SetPosition(at);
    coin.obj->SetActive(true);
    pickups->curPickupObj = coin.obj;
  }
};

// The limits are stored fields, not worked out on each read, so InitialiseBounds has to run again
// after the mode changes. Only the x margin depends on the mode; the top limit uses yOffset in
// both.
TEST_F(NetTest, TheAreaComesFromTheScreenCornerLessTheModesMargins) {
  EXPECT_FLOAT_EQ(nets->xBounds, kCornerX - nets->bigNet_xOffset) << "the easy net";
  EXPECT_FLOAT_EQ(nets->yBounds, kCornerY - nets->yOffset);
  settings->hardModeOn = true;
  nets->InitialiseBounds();
  EXPECT_FLOAT_EQ(nets->xBounds, kCornerX - nets->xOffset) << "the hard-mode net";
  EXPECT_FLOAT_EQ(nets->yBounds, kCornerY - nets->yOffset);
}

TEST_F(NetTest, TheNetKeepsItsDistanceFromThePickupOnEachAxisWhereThereIsRoom) {
  // Area: x in [-3.825, 3.825], y in [-4.5, 7].
  struct Case {
    Vector2 pickup;
    float offset;
    Side x, y;
  };
  const Case cases[] = {
      {{0, 1}, 2, Side::Both, Side::Both},
      {{3, 6}, 2, Side::Low, Side::Low},
      {{-3, -4}, 2, Side::High, Side::High},
      {{2.5f, -2.5f}, 2, Side::Low, Side::Both},  // exactly at the bottom limit below: room
      {{0, 1.25f}, 6, Side::Zero, Side::Zero},    // no room on either side of either axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pickup " << c.pickup.x << ", " << c.pickup.y << " offset " << c.offset);
    nets->pickupOffset = c.offset;
    PutPickup(c.pickup);
    // The lambda gives the helper a fresh draw per call. The side limits are read from the
    // spawner, so the check follows the bounds now in force.
    ExpectKeepsAway([&] { return nets->GetNewPosition(); }, c.pickup, c.offset,
                    {-nets->xBounds, NetSpawner::kBottomLimit}, {nets->xBounds, nets->yBounds}, c.x, c.y);
  }
}

TEST_F(NetTest, WithoutAPickupOnTheFieldTheNetMayLandAnywhereInTheArea) {
  PutPickup({0, 1});
  // curPickupObj still points at the coin, so it is the active flag alone that has to lift the
  // distance rule.
  coin.obj->SetActive(false);  // taken or gone: it no longer counts
  bool nearOldPickup = false;
  for (int draw = 0; draw < 400; ++draw) {
    const Vector3 at = nets->GetNewPosition();
    EXPECT_GE(at.x, -nets->xBounds);
    EXPECT_LE(at.x, nets->xBounds);
    EXPECT_GE(at.y, NetSpawner::kBottomLimit);
    EXPECT_LE(at.y, nets->yBounds);
    // The window around the old pickup covers 4 of about 88 square units. Spread evenly, 400 draws
    // would land there some 18 times, so a run with no hit points to the distance rule still being
    // applied.
    nearOldPickup |= std::fabs(at.x) < 1 && std::fabs(at.y - 1) < 1;
  }
  EXPECT_TRUE(nearOldPickup);
}

TEST_F(NetTest, AfterABasketTheNetLeavesAndComesBackElsewhere) {
  nets->newNetWaitTime = 0.3f;
  const Vector3 before = easy.root->transform().position();
  // The sequence runs up to its first wait inside this call, which is why the colliders can be
  // checked before a frame has passed.
  nets->StartSequence(nets->DisableNet(), "DisableNet");
  EXPECT_TRUE(Enabled(easy.normal.colliders, false)) << "a ball still in the net scores nothing more";
  const int leave = FramesFor(0.575);
  // Stopping one frame short and then stepping once pins the animation to the exact frame, not
  // just to some time before it.
  scene.Frames(leave - 1);
  EXPECT_FALSE(easy.anim->IsPlaying("NetOut"));
  scene.Frame();
  EXPECT_TRUE(easy.anim->IsPlaying("NetOut"));
  EXPECT_FLOAT_EQ(nets->source->pitch, 1.0f);
  EXPECT_TRUE(nets->source->isPlaying());

  // The second wait is newNetWaitTime, counted from the start of NetOut. Until it ends the net
  // keeps its old place with its colliders off; the move, NetIn, the higher pitch and the
  // colliders then come in the same frame.
  const int away = FramesFor(0.3);
  scene.Frames(away - 1);
  EXPECT_TRUE(ApproxEqual(easy.root->transform().position(), before));
  EXPECT_TRUE(Enabled(easy.normal.colliders, false));
  scene.Frame();
  const Vector3 after = easy.root->transform().position();
  EXPECT_FALSE(ApproxEqual(after, before));
  EXPECT_LE(std::fabs(after.x), nets->xBounds);
  EXPECT_EQ(after.z, 0);
  EXPECT_TRUE(easy.anim->IsPlaying("NetIn"));
  EXPECT_FLOAT_EQ(nets->source->pitch, 1.1f);
  EXPECT_TRUE(Enabled(easy.normal.colliders, true));
  EXPECT_TRUE(ApproxEqual(hard.root->transform().position(), Vector3(0, 3))) << "only the mode's net moves";
}

// The state is looked at when the wait ends, not when the sequence starts. Each case therefore
// starts in Game and changes the state one frame later.
TEST_F(NetTest, TheNetComesBackOnlyToTheGameOrTheTutorial) {
  struct Case {
    States state;
    bool back;
  };
  const Case cases[] = {
      {States::Game, true}, {States::Tutorial, true}, {States::Main, false}, {States::Restart, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(GameState::Name(c.state));
    GameState::curGameState = States::Game;
    easy.root->transform().SetPosition({0, 2});
    // EnableNet has to be what switches the colliders on, so they must be off beforehand or the
    // check would pass without it.
    nets->DisableNetColliders();
    nets->newNetWaitTime = 1;
    nets->StartSequence(nets->EnableNet(), "EnableNet");
    scene.Frame();
    GameState::curGameState = c.state;  // the player may leave while the net is away
    scene.Frames(FramesFor(1));
    EXPECT_EQ(Enabled(easy.normal.colliders, true), c.back);
    EXPECT_EQ(!ApproxEqual(easy.root->transform().position(), Vector3(0, 2)), c.back);
  }
}

// The root is switched on before the sequence's first wait, so no frame runs between the call and
// the check.
TEST_F(NetTest, EnablingSwitchesTheNetOnAtOnce) {
  easy.root->SetActive(false);
  nets->newNetWaitTime = 0.3f;
  nets->StartSequence(nets->EnableNet(), "EnableNet");
  EXPECT_TRUE(easy.root->activeInHierarchy());
}

TEST_F(NetTest, AtTheEndOfAGameTheNetLeavesUntilTheNextGame) {
  nets->DestroyNet();
  EXPECT_TRUE(Enabled(easy.normal.colliders, false));
  EXPECT_TRUE(easy.anim->IsPlaying("NetOut"));
  // Three seconds give a return time to show itself: unlike DisableNet, DestroyNet must not lead
  // on to EnableNet.
  scene.Frames(3 * kFps);
  EXPECT_TRUE(Enabled(easy.normal.colliders, false));
}

TEST_F(NetTest, ThePowerUpNetLastsItsLengthAndFlashesFromItsWarning) {
  nets->SwapPowerUpNet();
  EXPECT_TRUE(nets->powerUpActive);
  EXPECT_FALSE(easy.normal.obj->activeSelf());
  EXPECT_TRUE(easy.big.obj->activeSelf());
  EXPECT_TRUE(Enabled(easy.big.colliders, true));

  // The power-up clock sums frame times: allow one frame either side of the exact count.
  const int warn = FramesFor(nets->powerUpWarningTime);
  // This stops a frame before the warning and the next call crosses it, so warn + 1 frames have
  // passed when the flashes are examined.
  scene.Frames(warn - 1);
  EXPECT_FALSE(nets->isWarning);
  EXPECT_TRUE(easy.big.renderer->enabled());
  scene.Frames(2);
  ASSERT_TRUE(nets->isWarning);
  EXPECT_FALSE(easy.big.renderer->enabled()) << "the first flash hides the net";
  const int flash = FramesFor(nets->flashWait);
  int toggles = 0;
  bool last = easy.big.renderer->enabled();
  // Four flash intervals must give four changes, one per flashWait. The number is even, so the net
  // is hidden again afterwards and the end of the power-up has to make it visible itself.
  for (int f = 0; f < 4 * flash; ++f) {
    scene.Frame();
    if (easy.big.renderer->enabled() != last) ++toggles;
    last = easy.big.renderer->enabled();
  }
  EXPECT_EQ(toggles, 4);

  const int end = FramesFor(nets->powerUpLength);
  // Takes off the frames already run, warn + 1 and 4 * flash, to stop two frames before the end.
  // Three more frames then reach one frame past it.
  scene.Frames(end - (warn + 1) - 4 * flash - 2);
  EXPECT_TRUE(nets->powerUpActive);
  scene.Frames(3);
  EXPECT_FALSE(nets->powerUpActive);
  EXPECT_TRUE(easy.normal.obj->activeSelf());
  EXPECT_FALSE(easy.big.obj->activeSelf());
  EXPECT_TRUE(easy.big.renderer->enabled()) << "left visible for the next time";
  EXPECT_TRUE(Enabled(easy.normal.colliders, true));
}

TEST_F(NetTest, ASecondScalePickupSwitchesBackAtOnceAndEndsTheFlashes) {
  nets->SwapPowerUpNet();
  scene.Frames(FramesFor(nets->powerUpWarningTime) + 1);
  ASSERT_TRUE(nets->isWarning);
  ASSERT_FALSE(easy.big.renderer->enabled());
  // While the big net is up the same call swaps back. It comes during a hidden flash on purpose,
  // so that the renderer must be restored and the running flash sequence stopped.
  nets->SwapPowerUpNet();
  EXPECT_FALSE(nets->powerUpActive);
  EXPECT_TRUE(easy.normal.obj->activeSelf());
  EXPECT_TRUE(easy.big.renderer->enabled());
  scene.Frames(FramesFor(1));
  EXPECT_TRUE(easy.big.renderer->enabled()) << "no flashes left over";

  nets->SwapPowerUpNet();
  EXPECT_FALSE(nets->isWarning);
  EXPECT_FLOAT_EQ(nets->powerUpTimer, 0);
  // A flash sequence surviving from the first power-up would hide the renderer within this second.
  scene.Frames(FramesFor(1));
  EXPECT_TRUE(easy.big.renderer->enabled()) << "a new power-up net starts without flashing";
}

// The swap happens during DisableNet's first wait. It switches on the colliders of the form it
// brings in and leaves those of the form it puts away off.
TEST_F(NetTest, TheScalePickupWhileTheNetIsAwaySwitchesOnTheNewFormsColliders) {
  nets->StartSequence(nets->DisableNet(), "DisableNet");
  ASSERT_TRUE(Enabled(easy.normal.colliders, false));
  nets->SwapPowerUpNet();
  EXPECT_TRUE(Enabled(easy.big.colliders, true));
  EXPECT_TRUE(Enabled(easy.normal.colliders, false));
}

TEST_F(NetTest, ResettingShowsTheNormalFormOfTheModesNet) {
  for (bool hardMode : {false, true}) {
    settings->hardModeOn = hardMode;
    const Net& n = hardMode ? hard : easy;
    // Both forms start the wrong way round, so ResetNet has to change each of them. The loop ends
    // in hard mode, which is why NetPosition reads the hard net afterwards.
    n.normal.obj->SetActive(false);
    n.big.obj->SetActive(true);
    nets->ResetNet();
    EXPECT_TRUE(n.normal.obj->activeSelf()) << hardMode;
    EXPECT_FALSE(n.big.obj->activeSelf()) << hardMode;
  }
  EXPECT_TRUE(ApproxEqual(nets->NetPosition(), Vector3(0, 3))) << "the hard-mode net's place";
}

}  // namespace
}  // namespace gameplay_test
