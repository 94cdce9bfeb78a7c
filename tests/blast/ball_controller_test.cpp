// The spinning gun: the shot, the spin, the speed cap, the tap gate and the tap hint.
#include "blast/ball_controller.h"

#include <cmath>

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "blast/unlimited_bullets_timer.h"
#include "blast_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"

namespace {

// With these two values a shot from rest leaves the ball at 3 / 2 = 1.5 units per second, since
// the force acts as an impulse divided by the mass.
constexpr float kForce = 3;
constexpr float kMass = 2;
// Degrees per second, and degrees per second squared for the decrease. At 60 frames per second the
// decay takes 360 / 60 = 6 off the speed in each frame.
constexpr float kMin = 90, kMax = 720, kDecrease = 360;

// Builds one ball with its real collaborators and lets the tests call Shoot, CheckShot and the
// hint methods directly, then read the effects from the body, the audio source, the pool and the
// hand images. The scene lives in the BlastScene base, so it exists before the constructor runs
// and outlives the members declared here. The raw pointers refer to objects which the scene owns.
class BallControllerTest : public ::testing::Test, protected BlastScene {
 protected:
  BallControllerTest() {
    // The preference store goes in before the components that load saved values, so that they meet
    // this empty in-memory store.
    PlayerPrefs::Install(&store);
    scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    settings = &scene.CreateGameObject("Settings").AddComponent<Settings>();
    ammo = &scene.CreateGameObject("Ammo").AddComponent<Ammo>();
    // The tap gate's cases count from this size: a refilled clip holds 5, and one shot leaves 4.
    ammo->maxAmmo = 5;
    unlimited = &scene.CreateGameObject("Unlimited").AddComponent<UnlimitedBulletsTimer>();
    unlimited->unlimitedBulletsTime = 5;
    // The order of the items matters, because Index() maps each tag to its place in this list.
    Pool({{TaggedPrefab("Bullet"), 1}, {TaggedPrefab("Shell"), 1}, {TaggedPrefab("ShootParticles"), 1}});

    GameObject& canvas = scene.CreateGameObject("Canvas");
    gameHand = &HandImage(canvas, "GameHand");
    tutorialHand = &HandImage(canvas, "TutorialHand");

    ballObj = &scene.CreateGameObject("Ball");
    // Switching the ball on is what starts a game, so it stays off until every reference below is
    // set and is switched on at the end.
    ballObj->SetActive(false);
    ballObj->transform().localPosition = {0, -8};
    body = &ballObj->AddComponent<Rigidbody2D>();
    body->SetMass(kMass);
    collider = &ballObj->AddComponent<CircleCollider2D>();
    renderer = &ballObj->AddComponent<SpriteRenderer>();
    source = &ballObj->AddComponent<AudioSource>();
    // Silence at the start lets the tests take a playing source as proof of a shot. The gun
    // animation is kept from starting by itself for the same reason.
    source->playOnAwake = false;
    ball = &ballObj->AddComponent<BallController>();
    ball->force = kForce;
    ball->maxRotationSpeed = kMax;
    ball->minRotationSpeed = kMin;
    ball->decreaseRate = kDecrease;
    ball->defaultMaxVelocity = 50;
    ball->defaultBallSprite = &skin;
    ball->ballRenderer = renderer;
    ball->source = source;
    ball->shoot = &shotClip;
    ball->tutorialHand = gameHand;
    ball->handTransform = gameHand->GetComponent<RectTransform>();
    ball->tutorialHand_2 = tutorialHand;
    ball->tutorialHandTransform = tutorialHand->GetComponent<RectTransform>();
    GameObject& gun = scene.CreateGameObject("Gun", ballObj);
    ball->gunAnim = &gun.AddComponent<Animation>();
    ball->gunAnim->playAutomatically = false;
    ball->gunAnim->AddClip(QuietClip("Recoil"));
    forceSource = &scene.CreateGameObject("ForceSource", ballObj).transform();
    ball->forceSource = forceSource;
    muzzle = &scene.CreateGameObject("Muzzle", ballObj).transform();
    muzzle->localPosition = {0, 0.6f};
    // The muzzle's own quarter turn adds to the ball's angle: with the ball at 30 degrees a bullet
    // leaves at 120.
    muzzle->localEulerAngles.z = 90;
    ball->bulletSpawnPos = muzzle;
    ballObj->SetActive(true);
    scene.Frame();  // Start everything: the pool, the settings, the clip
  }

  // The global preferences must let go of the store before the member is destroyed, as the scene's
  // components live on until the base is torn down.
  ~BallControllerTest() override { PlayerPrefs::Install(nullptr); }

  Image& HandImage(GameObject& canvas, const char* name) {
    GameObject& o = scene.CreateGameObject(name, &canvas);
    o.AddComponent<RectTransform>();
    Image& image = o.AddComponent<Image>();
    // Both hands start transparent, so a test can tell which of the two the controller has shown.
    image.color = Color(1, 1, 1, 0);
    return image;
  }
  // Gives the first copy of a tag, the one made at the first frame. Copies added by later shots
  // lie behind these and are not reached from here.
  GameObject& Pooled(const char* tag) { return *ObjectPooler::instance->pooledObjects[Index(tag)]; }
  // Any tag other than the first two falls through to 2, the particles.
  static size_t Index(const std::string& tag) { return tag == "Bullet" ? 0 : tag == "Shell" ? 1 : 2; }
  // Works only if the velocity was zero before the shot and the force source is off the ball's
  // centre. The scene has no gravity, so nothing else sets the body moving.
  bool Fired() const { return body->velocity().sqrMagnitude() > 0; }

  MemoryPreferenceStore store;
  Sprite skin;
  AudioClip shotClip{"shoot", std::vector<float>(4410, 0.1f)};
  Settings* settings;
  Ammo* ammo;
  UnlimitedBulletsTimer* unlimited;
  Image* gameHand;
  Image* tutorialHand;
  GameObject* ballObj;
  Rigidbody2D* body;
  CircleCollider2D* collider;
  SpriteRenderer* renderer;
  AudioSource* source;
  BallController* ball;
  Transform* forceSource;
  Transform* muzzle;
};

TEST_F(BallControllerTest, SwitchingOnStartsAGameWithTheSkinAndTheSpinAtItsFloor) {
  EXPECT_EQ(BallController::instance, ball);
  EXPECT_TRUE(ball->canMove);
  EXPECT_TRUE(ball->canShoot);
  EXPECT_EQ(renderer->sprite, &skin);
  EXPECT_FLOAT_EQ(ball->maxVelocity, 50);
  EXPECT_TRUE(ApproxEqual(ball->fadeColour, Color(1, 1, 1, 0)));

  // Each value is moved away from its starting state first, so that the restart shows which ones
  // it resets and which it keeps.
  ball->isClockwise = true;
  ball->rotationSpeed = 500;
  ball->canShoot = false;
  ballObj->SetActive(false);
  ballObj->SetActive(true);
  EXPECT_FLOAT_EQ(ball->rotationSpeed, kMin);
  EXPECT_TRUE(ball->canShoot);
  EXPECT_TRUE(ball->isClockwise) << "the spin direction carries over to the next game";
  // Clockwise counts as negative, as angles grow anticlockwise.
  EXPECT_FLOAT_EQ(ball->SignedSpin(), -kMin);
}

TEST_F(BallControllerTest, TheRecoilPushesFromTheForceSourceThroughTheBallAndActsAtThatPoint) {
  // The centre of mass off the transform's origin, so that a push at the force source turns it.
  collider->offset = {0.2f, 0};
  // The push runs from this point to the ball's origin, along (0.3, 0.4). That has length 0.5, so
  // the direction is (0.6, 0.8) and the expected velocity (0.9, 1.2).
  forceSource->localPosition = {-0.3f, -0.4f};
  // Stops the scripted spin, so that the ball stays at angle 0 and local offsets equal world
  // offsets.
  ball->canMove = false;
  ballObj->transform().localEulerAngles.z = 0;
  scene.Frame();
  // Cleared after the frame, so that the velocities read below come from the shot alone.
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  ball->Shoot();
  const Vector2 d{0.6f, 0.8f};  // (0.3, 0.4) normalised
  Vector2 v = body->velocity();
  EXPECT_NEAR(v.x, d.x * kForce / kMass, 1e-4f);
  EXPECT_NEAR(v.y, d.y * kForce / kMass, 1e-4f);
  // The lever arm is (-0.3 - 0.2, -0.4) = (-0.5, -0.4). Its cross product with the direction is
  // -0.5 * 0.8 + 0.4 * 0.6 = -0.16, so the impulse turns the body clockwise.
  const Vector2 r = Vector2(forceSource->position()) - body->worldCenterOfMass();
  const float expectedSpin = (r.x * d.y - r.y * d.x) * kForce / body->inertia() * Mathf::Rad2Deg;
  // A zero here would make the next check pass for a push through the centre of mass, and its
  // relative tolerance would shrink to nothing.
  EXPECT_NE(expectedSpin, 0);
  EXPECT_NEAR(body->angularVelocity(), expectedSpin, std::fabs(expectedSpin) * 1e-3f);
  EXPECT_TRUE(ball->isClockwise);
  EXPECT_TRUE(BallCollision::isPerfect);
}

// Only the sign of the push's horizontal part decides: right gives clockwise, left gives
// anticlockwise, and none keeps the old direction.
TEST_F(BallControllerTest, SpinDirectionFollowsTheSideOfThePush) {
  struct Case {
    Vector3 source;  // local position of the force source
    bool before;
    bool after;
  };
  const Case cases[] = {
      {{-0.3f, -0.4f}, false, true},                           // pushed to the right
      {{0.3f, -0.4f}, true, false},                            // pushed to the left
      {{0, -0.5f}, true, true},                                // straight up: unchanged
      {{0, -0.5f}, false, false},    {{0, 0.5f}, true, true},  // straight down: unchanged
  };
  for (const Case& c : cases) {
    // The angle goes back to 0 for each case, so that the local position of the force source gives
    // the push direction in the world too.
    ballObj->transform().localEulerAngles.z = 0;
    forceSource->localPosition = c.source;
    ball->isClockwise = c.before;
    ball->Shoot();
    EXPECT_EQ(ball->isClockwise, c.after) << c.source.x << ", " << c.source.y;
  }
}

// Fixes the order of work within a frame: turn with the current speed, then cap it, then let it
// decay.
TEST_F(BallControllerTest, AShotBoostsTheSpinWhichThenCapsAndDecaysToItsFloor) {
  forceSource->localPosition = {0, -0.5f};  // straight up: no physical turn
  ball->isClockwise = false;
  scene.Frame();
  EXPECT_FLOAT_EQ(ball->rotationSpeed, kMin);
  const float dt = 1.0f / 60;
  float angle = ballObj->transform().localEulerAngles.z;
  ball->Shoot();
  EXPECT_FLOAT_EQ(ball->rotationSpeed, kMin + kMax);
  scene.Frame();
  float turned = ballObj->transform().localEulerAngles.z - angle;
  // The boosted speed is 90 + 720 = 810, which turns the ball 13.5 degrees in this frame. Only
  // then is it capped to 720 and lowered by 6, to 714.
  EXPECT_NEAR(turned, (kMin + kMax) * dt, 1e-3f) << "the first frame turns with the boosted sum";
  EXPECT_NEAR(ball->rotationSpeed, kMax - kDecrease * dt, 1e-3f);

  float expected = ball->rotationSpeed;
  for (int frame = 0; frame < 60; ++frame) {
    // Steps are plain differences, so the angle has to keep counting past 360: the loop turns the
    // ball by about 537 degrees in all.
    angle = ballObj->transform().localEulerAngles.z;
    scene.Frame();
    EXPECT_NEAR(ballObj->transform().localEulerAngles.z - angle, expected * dt, 1e-3f);
    // Mirrors the controller's rule: decay while above the floor, otherwise set the floor exactly.
    // The loop ends near 714 - 60 * 6 = 354, and the 44 or so frames still needed fit into the 60
    // that follow.
    expected = expected > kMin ? expected - kDecrease * dt : kMin;
    EXPECT_NEAR(ball->rotationSpeed, expected, 1e-3f);
    EXPECT_LE(ball->rotationSpeed, kMax);
  }
  // (720 - 90) / 360 = 1.75 s to come down to the floor, then it stays there.
  scene.Frames(60);
  EXPECT_FLOAT_EQ(ball->rotationSpeed, kMin);

  ball->isClockwise = true;
  angle = ballObj->transform().localEulerAngles.z;
  scene.Frame();
  EXPECT_NEAR(ballObj->transform().localEulerAngles.z - angle, -kMin * dt, 1e-3f);

  ball->canMove = false;
  angle = ballObj->transform().localEulerAngles.z;
  // Well above the floor, so that a decay would show: five frames would take 30 off.
  ball->rotationSpeed = 300;
  scene.Frames(5);
  EXPECT_FLOAT_EQ(ballObj->transform().localEulerAngles.z, angle);
  EXPECT_FLOAT_EQ(ball->rotationSpeed, 300) << "no decay while the spin is stopped";
}

// The cap scales the whole vector and keeps its direction: (6, 8) has length 10, so a cap of 5
// halves it to (3, 4). Slower speeds pass unchanged.
TEST_F(BallControllerTest, SpeedIsCappedAlsoWhileTheSpinIsStopped) {
  struct Case {
    Vector2 velocity;
    bool canMove;
    Vector2 after;
  };
  // Set after the ball was switched on, because switching on puts the default of 50 here.
  ball->maxVelocity = 5;
  const Case cases[] = {
      {{6, 8}, true, {3, 4}},
      {{6, 8}, false, {3, 4}},
      {{3, 4}, true, {3, 4}},  // exactly at the cap: set again to the same
      {{0, -2}, false, {0, -2}},
  };
  for (const Case& c : cases) {
    ball->canMove = c.canMove;
    body->SetVelocity(c.velocity);
    scene.Frame();
    EXPECT_TRUE(ApproxEqual(body->velocity(), c.after)) << body->velocity().x << ", " << body->velocity().y;
  }
}

TEST_F(BallControllerTest, AShotTakesAShellABulletAndABurstFromThePool) {
  ball->canMove = false;
  // The spin is stopped, so this angle survives the frame and the expected muzzle angle stays
  // exact.
  ballObj->transform().localEulerAngles.z = 30;
  scene.Frame();
  ball->Shoot();
  GameObject& shell = Pooled("Shell");
  GameObject& bullet = Pooled("Bullet");
  GameObject& burst = Pooled("ShootParticles");
  for (GameObject* o : {&shell, &bullet, &burst}) EXPECT_TRUE(o->activeSelf()) << o->tag;
  EXPECT_TRUE(ApproxEqual(shell.transform().position(), ballObj->transform().position()));
  EXPECT_TRUE(ApproxEqual(bullet.transform().position(), muzzle->position()));
  EXPECT_NEAR(bullet.transform().angle(), muzzle->angle(), 1e-4f);
  EXPECT_NEAR(bullet.transform().angle(), 120, 1e-3f);
  EXPECT_TRUE(ApproxEqual(burst.transform().position(), muzzle->position()));
  EXPECT_TRUE(ball->gunAnim->IsPlaying("Recoil"));
  EXPECT_TRUE(source->isPlaying());
  // The pitch varies from shot to shot, so the test checks the range and not a value.
  EXPECT_GE(source->pitch, 0.95f);
  EXPECT_LE(source->pitch, 1.05f);

  // All copies in flight: the next shot makes new ones.
  ball->Shoot();
  // No frame runs between the two shots, so the first copies are still switched on and each tag
  // grows from one object to two.
  EXPECT_EQ(ObjectPooler::instance->CountByTag(),
            (std::map<std::string, int>{{"Bullet", 2}, {"Shell", 2}, {"ShootParticles", 2}}));
}

TEST_F(BallControllerTest, HapticTapUnlessSwitchedOff) {
  RecordingHaptics haptics;
  Haptics::Install(&haptics);
  ball->Shoot();
  EXPECT_EQ(haptics.taps, 1);
  // The setting is read at each shot: a change takes effect at once, with no frame in between.
  settings->hapticOff = true;
  ball->Shoot();
  EXPECT_EQ(haptics.taps, 1);
}

// With shooting off nothing fires in either mode. Timer mode then ignores the clip and the screen
// and uses no ammo. Otherwise the clip must hold a round, and a shot takes one, except in the
// tutorial or with unlimited bullets.
TEST_F(BallControllerTest, TheTapGate) {
  struct Case {
    const char* name;
    bool timerMode;
    int ammoCount;
    bool canShoot;
    GameState::States state;
    bool unlimited;
    bool fires;
    int ammoAfter;
  };
  // Off the centre, so that a shot gives the ball a velocity for Fired() to see.
  forceSource->localPosition = {-0.3f, -0.4f};
  using S = GameState::States;
  const Case cases[] = {
      {"clip", false, 5, true, S::Game, false, true, 4},
      {"empty clip", false, 0, true, S::Game, false, false, 0},
      {"shooting off", false, 5, false, S::Game, false, false, 5},
      {"unlimited bullets", false, 5, true, S::Game, true, true, 5},
      {"tutorial", false, 5, true, S::Tutorial, false, true, 5},
      {"tutorial, empty clip", false, 0, true, S::Tutorial, false, false, 0},
      {"timer mode, empty clip", true, 0, true, S::Game, false, true, 0},
      {"timer mode, full clip", true, 5, true, S::Game, false, true, 5},
      {"timer mode in another screen", true, 0, true, S::Main, false, true, 0},
      {"timer mode, shooting off", true, 5, false, S::Game, false, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting brings the spin back to its floor and canShoot back to true, so the case's own
    // canShoot has to be set after this.
    ballObj->SetActive(false);
    ballObj->SetActive(true);
    // Marks the first touch as done, which keeps the hint's fade out of these cases.
    ball->hasTouched = true;
    body->SetVelocity({0, 0});
    source->Stop();
    settings->timerModeOn = c.timerMode;
    // Fills the clip, then the loop spends rounds until the count of the case is reached.
    ammo->ResetAmmo();
    while (ammo->ammoCount > c.ammoCount) ammo->UpdateAmmoCount();
    ball->canShoot = c.canShoot;
    GameState::curGameState = c.state;
    if (c.unlimited)
      unlimited->InitialiseTimer();
    else
      unlimited->StopPowerUp();
    const float spin = ball->rotationSpeed;

    ball->CheckShot();
    EXPECT_EQ(Fired(), c.fires);
    EXPECT_EQ(source->isPlaying(), c.fires);
    // From the floor of 90 a shot gives 810, while a refused tap leaves 90. No frame runs in
    // between, so no decay enters.
    EXPECT_FLOAT_EQ(ball->rotationSpeed, c.fires ? spin + kMax : spin);
    EXPECT_EQ(ammo->ammoCount, c.ammoAfter);
  }
}

// A tap that fires nothing must not count as the first touch, or the hint would vanish before the
// player has shot. Five frames give a wrongly started fade time to show.
TEST_F(BallControllerTest, ARefusedTapLeavesTheHintAlone) {
  ball->EnableTutorialHand();
  ball->canShoot = false;
  ball->CheckShot();
  EXPECT_FALSE(ball->hasTouched);
  scene.Frames(5);
  EXPECT_FLOAT_EQ(gameHand->color.a, 1);
}

TEST_F(BallControllerTest, TheHintPulsesEveryHalfSecondUntilTheFirstShotFadesIt) {
  RectTransform* hand = ball->handTransform;
  ball->EnableTutorialHand();
  EXPECT_TRUE(ApproxEqual(gameHand->color, Color::white()));
  EXPECT_FLOAT_EQ(tutorialHand->color.a, 0) << "the game screen's hand only";
  EXPECT_FLOAT_EQ(hand->transform().localScale.x, 0.4f);
  // The pulse is due at 0.5 s, the 30th frame: one frame earlier the scale is still 0.4, then it
  // switches to 0.3, and 30 frames later it is back.
  scene.Frames(29);
  EXPECT_FLOAT_EQ(hand->transform().localScale.x, 0.4f);
  scene.Frame();
  EXPECT_TRUE(ApproxEqual(hand->transform().localScale, Vector3(0.3f, 0.3f, 1)));
  scene.Frames(30);
  EXPECT_TRUE(ApproxEqual(hand->transform().localScale, Vector3(0.4f, 0.4f, 1)));

  ball->hasTouched = false;
  ball->CheckShot();
  EXPECT_TRUE(ball->hasTouched);
  scene.Frames(60);
  EXPECT_TRUE(ApproxEqual(hand->transform().localScale, Vector3(0.4f, 0.4f, 1))) << "the pulse stopped";
  // The fade is a blend towards 0, so after one second the alpha is tiny but not yet zero. Only
  // the alpha changes, the colour stays white.
  EXPECT_LT(gameHand->color.a, 0.01f);
  EXPECT_GT(gameHand->color.a, 0);
  EXPECT_FLOAT_EQ(gameHand->color.r, 1);

  // A new game shows the hint again at full strength, with no fade left over from the last;
  // later shots of a game leave it alone.
  ball->EnableTutorialHand();
  scene.Frames(3);
  EXPECT_FLOAT_EQ(gameHand->color.a, 1);
  ball->hasTouched = true;
  ball->CheckShot();
  scene.Frames(3);
  EXPECT_FLOAT_EQ(gameHand->color.a, 1);
}

TEST_F(BallControllerTest, TheTutorialScreenUsesItsOwnHand) {
  // The state has to be set before the hint is enabled, since it selects the hand to show.
  GameState::curGameState = GameState::States::Tutorial;
  ball->EnableTutorialHand();
  EXPECT_FLOAT_EQ(tutorialHand->color.a, 1);
  EXPECT_FLOAT_EQ(gameHand->color.a, 0);
  EXPECT_FLOAT_EQ(ball->tutorialHandTransform->transform().localScale.x, 0.4f);
  ball->hasTouched = false;
  ball->CheckShot();
  scene.Frame();
  EXPECT_LT(tutorialHand->color.a, 1);
}

// The fade ends at alpha 0 and takes a faint hint the rest of the way: a float blend towards 0
// would otherwise stall just above it and run for the rest of the game.
TEST_F(BallControllerTest, TheFadeEndsAtAlphaZeroAndFinishesAFaintHint) {
  gameHand->color = Color(1, 1, 1, 0);
  SequenceHandle done = ball->StartSequence(ball->FadeTutorialHand());
  // With nothing to fade the sequence ends within the starting call, before any frame runs.
  EXPECT_FALSE(ball->IsSequenceRunning(done));

  gameHand->color = Color(1, 1, 1, 1e-30f);
  SequenceHandle faint = ball->StartSequence(ball->FadeTutorialHand());
  scene.Frames(2);
  EXPECT_FALSE(ball->IsSequenceRunning(faint));
  // Compared exactly, because the last step sets the alpha to 0 and does not merely come near it.
  EXPECT_EQ(gameHand->color.a, 0);

  gameHand->color = Color(1, 1, 1, 1);
  SequenceHandle full = ball->StartSequence(ball->FadeTutorialHand());
  // Ten seconds is a generous bound on a full fade, not its expected length.
  scene.Frames(10 * 60);
  EXPECT_FALSE(ball->IsSequenceRunning(full)) << "a whole fade ends";
  EXPECT_EQ(gameHand->color.a, 0);
}

}  // namespace
