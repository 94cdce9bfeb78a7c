// A Target play field: the target with its trigger, the Target ball, the clip, the countdown,
// score and coins, the pool, the top border, the two drag hints, a net's triggers and the game
// manager with its transition cover, in a headless scene with physics (no gravity unless a test
// asks for it), null audio and scripted input.
//
// World: the camera shows 20 units of height at 1080 x 1920, so the screen's top right corner is
// (5.625, 10); with yOffset 2 the target's bounds are x in [-5.625, 5.625], y in [-8, 8] and the
// ball waits at (0, 12).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blast/ammo.h"
#include "blast/object_pooler.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "flow/simple_loop_ui.h"
#include "flow/tutorial_hand.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/haptics.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"
#include "tests/support/field_managers.h"
#include "tests/support/frames.h"
#include "tests/support/play_field.h"

namespace target_test {

using test_support::EnableCounter;
using test_support::FramesFor;
using test_support::kFps;
using test_support::QuietClip;
using test_support::QuietSource;
using test_support::RecordingHaptics;
using test_support::TaggedPrefab;

// These constants are handed to the components below, so a test can work out its expected values
// from the same numbers the field was built with.
constexpr float kSpeed = 0.6f;
constexpr float kThrust = 4;
constexpr float kTorque = 0.5f;
constexpr float kBetweenShots = 0.35f;
constexpr float kYOffset = 2;
constexpr float kBallMass = 1;
constexpr int kClip = 5;

// A drag hint: the picture with its pictures list, and its looping motion.
struct Hand {
  // All four components sit on one game object that the scene owns, so a copied Hand still points
  // at the same hint and is valid only while the scene lives.
  Image* image = nullptr;
  RectTransform* rect = nullptr;
  SimpleLoopUI* loop = nullptr;
  TutorialHand* pictures = nullptr;
};

// Builds the whole field in the constructor, so a test body begins with everything started and the
// state set to Game, but with the ball still switched off. Most tests then call StartGame, and
// some PlaceBall to put the ball into play. The helpers that enter triggers and report collisions
// call the ball's handlers directly, without waiting for physics.
class TargetTest : public ::testing::Test, protected test_support::FieldManagers {
 protected:
  // The order matters. The systems and the preference store go in before the managers, so the
  // first frame finds them ready. The ball and both hints are built before the target, because
  // BuildTarget hands their components to the controller.
  TargetTest() {
    world.gravity = {0, 0};
    scene.AddSystem(&input);
    scene.AddSystem(&world);
    scene.AddSystem(&audio);
    input.AddSource(fingers);
    // A fixed seed gives every test the same random sequence on every run.
    Random::InitState(11);
    PlayerPrefs::Install(&store);

    BuildManagers(scene);
    GameMode::curGameMode = GameMode::Modes::TargetMode;  // after GameManager, which starts in Blast
    BuildCover(scene);
    BuildCamera(scene);
    BuildCounters(scene, kClip);
    AddTimer(Make("Timer"));
    pool = &Make("ObjectPooler").AddComponent<ObjectPooler>();
    for (const char* tag : {"ShootParticles", "Shell", "PickupSpark", "PlusCoin", "PlusOne", "PlusTwo",
                            "PerfectShotParticles", "HitParticles"})
      pool->poolItems.push_back({TaggedPrefab(tag), 1});

    topBorder = &Make("TopBorder");
    topBorder->tag = "Border";
    // The box is 1 high and centred at 10.5, so its lower edge lies at y = 10, the top of the
    // screen. Its 12 units of width reach from -6 to 6, past both screen edges at 5.625.
    topBorder->transform().localPosition = {0, 10.5f};
    topBorder->AddComponent<BoxCollider2D>().size = {12, 1};
    // Switched off before the counter is added, so the set-up itself leaves no enable in the count
    // and a test can expect exactly 1 after one closing.
    topBorder->SetActive(false);
    borderSwitches = &topBorder->AddComponent<EnableCounter>();  // counts from here on

    // The two triggers lie 0.8 apart, the entry above the exit, so a ball falling through the net
    // meets NetIn first and NetOut second.
    netIn = &Trigger("NetIn", {0, 2.4f});
    netOut = &Trigger("NetOut", {0, 1.6f});
    netAnim = &Make("NetAnim").AddComponent<Animation>();
    // Nothing plays by itself, so a clip found playing was started by the code under test.
    netAnim->playAutomatically = false;
    netAnim->AddClip(QuietClip("NetSquish"));
    netAnim->AddClip(QuietClip("NetHit"));

    BuildBall();
    gameHand = BuildHand("GameHand");
    tutorialHand = BuildHand("TutorialHand");
    BuildTarget();

    scene.Frame();  // Start everything: the clip, the pool, the saved flags
    GameState::curGameState = GameState::States::Game;
  }

  // The installed services and the static state outlive a test. The destructor body runs before
  // the members are destroyed, so the preference pointer is taken back while the store still
  // exists. State, mode and time scale return to fixed values that the next test can start from.
  ~TargetTest() override {
    Haptics::Install(nullptr);
    PlayerPrefs::Install(nullptr);
    GameState::curGameState = GameState::States::Main;
    GameMode::curGameMode = GameMode::Modes::BulletMode;
    Time::timeScale = 1;
  }

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateGameObject(name, parent);
  }

  // One string serves as both the object's name and its tag. The box is 0.3 high, so NetIn covers
  // y from 2.25 to 2.55 and NetOut from 1.45 to 1.75. The collider stays disabled so that physics
  // cannot add an entry of its own to the one a test makes.
  Collider2D& Trigger(const char* tag, Vector2 at) {
    GameObject& o = Make(tag);
    o.tag = tag;
    o.transform().localPosition = at;
    BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
    box.size = {2, 0.3f};
    box.isTrigger = true;
    box.SetEnabled(false);  // tests enter it by hand
    return box;
  }

  // The object is switched off before its components are added, and it is first switched on by
  // StartGame or PlaceBall, when all the fields set here are in place.
  void BuildBall() {
    ballObj = &Make("TargetBall");
    ballObj->tag = "Ball";
    ballObj->SetActive(false);
    ballBody = &ballObj->AddComponent<Rigidbody2D>();
    ballBody->SetMass(kBallMass);
    ballObj->AddComponent<CircleCollider2D>().radius = 0.65f;
    ballObj->AddComponent<SpriteRenderer>();
    ball = &ballObj->AddComponent<TargetModeBallCollision>();
    ball->source = &QuietSource(*ballObj);
    ball->cheerSource = &QuietSource(Make("CheerSource", ballObj));
    ball->defaultBounce = &clip;
    ball->defaultBallSprite = &ballSprite;
    ball->defaultMaxVelocity = 50;
    // Every sound shares one clip, so a test tells sounds apart by the source that plays them: the
    // whistle, for example, is looked for on cheerSource.
    ball->rim = ball->swish = ball->cheer = ball->whistle = &clip;
    // The regular net and the easy one share an animation, so a test can check the net's reaction
    // in a game and in the tutorial through the same pointer.
    ball->easyNetAnim = ball->netAnim = netAnim;
    ball->topBorder = topBorder;
  }

  Hand BuildHand(const char* name) {
    Hand h;
    GameObject& o = Make(name);
    h.rect = &o.AddComponent<RectTransform>();
    h.image = &o.AddComponent<Image>();
    // Fully transparent and with its loop disabled, the hint neither shows nor moves until
    // something turns it on.
    h.image->color = Color(1, 1, 1, 0);
    h.loop = &o.AddComponent<SimpleLoopUI>();
    h.loop->rotate = false;
    h.loop->circularMotion = true;
    h.loop->radius = 40;
    h.loop->motionSpeed = 3;
    h.loop->pingPong = false;
    h.loop->SetEnabled(false);
    h.pictures = &o.AddComponent<TutorialHand>();
    h.pictures->handRandomSprite = {&handSprites[0], &handSprites[1]};
    h.pictures->handImage = h.image;
    return h;
  }

  // Reads ballBody, gameHand and tutorialHand, so it must run after BuildBall and both BuildHand
  // calls.
  void BuildTarget() {
    targetObj = &Make("Target");
    targetObj->tag = "Target";
    targetBody = &targetObj->AddComponent<Rigidbody2D>();
    // Some tests turn on gravity for the ball; with a scale of 0 the target does not sink along
    // with it.
    targetBody->SetGravityScale(0);
    CircleCollider2D& area = targetObj->AddComponent<CircleCollider2D>();
    area.radius = 1.5f;
    area.isTrigger = true;
    targetAnim = &targetObj->AddComponent<Animation>();
    targetAnim->playAutomatically = false;
    targetAnim->AddClip(QuietClip("TargetShot"));
    targetAnim->AddClip(QuietClip("TargetIn"));
    targetAnim->AddClip(QuietClip("TargetOut"));
    targetAnim->clip = "TargetShot";
    // Shots and pickups get separate sources, the second on a child object, so each can be checked
    // without the other.
    AudioSource& shotSource = QuietSource(*targetObj);
    AudioSource& pickupSource = QuietSource(Make("PowerUpSource", targetObj));
    reloadCollected = &Make("ReloadCollected");
    reloadCollected->SetActive(false);
    // Unlike the ball, the target is active while it is being built, so its fields are filled in
    // by the callback as part of adding the component. The callback captures locals of this method
    // by reference and must not be kept beyond the call.
    target = &targetObj->AddComponentWith<TargetController>([&](TargetController& t) {
      t.targetTransform = &targetObj->transform();
      t.speed = kSpeed;
      t.ballRB = ballBody;
      t.thrust = kThrust;
      t.torqueThrust = kTorque;
      t.targetAnim = targetAnim;
      t.source = &shotSource;
      t.gunShot = &clip;
      t.yOffset = kYOffset;
      t.tutorialHand = gameHand.image;
      t.tutorialHandTransform = gameHand.rect;
      t.tutorialHand_2 = tutorialHand.image;
      t.tutorialHandTransform_2 = tutorialHand.rect;
      t.tutorialLoop = gameHand.loop;
      t.tutorialLoop_2 = tutorialHand.loop;
      t.timeBetweenShots = kBetweenShots;
      t.powerUpSource = &pickupSource;
      t.reload = t.bite = t.clock = t.bigReload = &clip;
      t.reloadCollected = reloadCollected;
    });
  }

  // The game flow's set-up of a Target game (or tutorial): the target at (0, -4) and ready, the
  // ball hanging at its start out of the simulation, the top open, no touch yet.
  void StartGame() {
    // May be called again within a test: it resets the positions, the border, the touch flag and
    // the clip, but leaves the score and the timer alone, so a test that loops over cases resets
    // those itself. It needs the fixture's first frame behind it, because ballStartPos is read
    // from the target.
    targetObj->transform().SetPosition({0, -4, 0});
    target->EnableTarget();
    ballObj->transform().SetPosition(target->ballStartPos);
    ballObj->SetActive(true);
    ballBody->SetSimulated(false);
    topBorder->SetActive(false);
    target->hasTouched = false;
    ammo->ResetAmmo();
  }

  // A ball in play at a place, at rest, inside the simulation.
  void PlaceBall(Vector2 at) {
    // Only a ball that is off gets switched on. One already in play keeps its flags, which
    // switching it off and on would reset.
    if (!ballObj->activeSelf()) ballObj->SetActive(true);
    ballObj->transform().SetPosition(at);
    ballBody->SetVelocity({0, 0});
    ballBody->SetAngularVelocity(0);
    ball->EnableBall();
  }

  // A clean pass through the net's triggers, entered by hand.
  void Basket() {
    // The entry must come before the exit. Each time the ball is 0.1 above the trigger's centre
    // and falling at 3 units a second, so it enters at y = 2.5 and then at y = 1.7.
    EnterAt(*netIn, 0.1f, -3);
    EnterAt(*netOut, 0.1f, -3);
  }
  // Position and velocity are set before the handler is called, so that it sees a ball at the
  // trigger, moving as asked; dy is the height above the trigger's centre and a negative vy means
  // falling.
  void EnterAt(Collider2D& trigger, float dy, float vy) {
    const Vector3 t = trigger.transform().position();
    ballObj->transform().SetPosition({t.x, t.y + dy, 0});
    ballBody->SetVelocity({0, vy});
    ball->OnTriggerEnter2D(trigger);
    // With the target at (0, -4) the parked ball is about 5.7 units away. The two circles touch
    // only within 1.5 + 0.65 = 2.15, so later frames bring no stray kick.
    ballObj->transform().SetPosition({-4, 0, 0});  // parked, away from the target
    ballBody->SetVelocity({0, 0});
  }
  // Reports a collision with a new object carrying the given tag. The object stands at (50, 50),
  // far outside the field, so physics never brings the ball to it and the handler runs exactly
  // once for each call. contactCount must match the number of contacts listed.
  void Hit(const char* tag) {
    GameObject& o = Make(tag);
    o.tag = tag;
    o.transform().localPosition = {50, 50};
    Collision2D c;
    c.collider = &o.AddComponent<BoxCollider2D>();
    c.gameObject = &o;
    c.contacts = {{{0, -9}, {0, 1}}};
    c.contactCount = 1;
    ball->OnCollisionEnter2D(c);
  }

  // Checks activeInHierarchy, so a pooled object under an inactive parent is not counted even if
  // its own switch is on.
  int ActiveCount(const std::string& tag) const {
    int n = 0;
    for (GameObject* o : pool->pooledObjects)
      if (o->tag == tag && o->activeInHierarchy()) ++n;
    return n;
  }

  Vector3 TargetAt() const { return targetObj->transform().position(); }

  // Declared first, so it is in place before the scene and the systems are built and is destroyed
  // after them.
  LogCapture log;
  Scene scene;
  InputSystem input;
  ScriptedInputSource fingers;
  PhysicsWorld world;
  AudioSystem audio{AudioSystem::Backend::Null};
  // Keeps saved values in memory, so they start empty for each test and leave nothing behind.
  MemoryPreferenceStore store;
  Sprite ballSprite, handSprites[2];
  AudioClip clip{"sound", std::vector<float>(4410, 0.1f)};

  // None of the pointers below own anything: the scene owns the objects and their components.
  ObjectPooler* pool = nullptr;
  GameObject* topBorder = nullptr;
  EnableCounter* borderSwitches = nullptr;
  Collider2D* netIn = nullptr;
  Collider2D* netOut = nullptr;
  Animation* netAnim = nullptr;
  GameObject* ballObj = nullptr;
  Rigidbody2D* ballBody = nullptr;
  TargetModeBallCollision* ball = nullptr;
  Hand gameHand, tutorialHand;
  GameObject* targetObj = nullptr;
  Rigidbody2D* targetBody = nullptr;
  Animation* targetAnim = nullptr;
  GameObject* reloadCollected = nullptr;
  TargetController* target = nullptr;
};

}  // namespace target_test
