// A Blast play field for the gameplay tests: the ball with its contacts, both nets (each with its
// normal and power-up form, triggers and rims), the five pickups, the clip, the countdown, the
// score and the coins, the camera, the pool of pop-ups and effects, and the game manager.
//
// World: the camera shows 20 units of height at 1080 x 1920, so the screen's top right corner is
// (5.625, 10). The easy net stands at (0, 2), the hard-mode net at (0, 3).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/perfect_shot_text.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "blast_fixture.h"
#include "flow/camera_movement.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "tests/support/field_managers.h"
#include "tests/support/frames.h"

namespace gameplay_test {

using test_support::FramesFor;
using test_support::kFps;
using test_support::QuietSource;

// Which sides of a point a placement may take on one axis.
enum class Side { Both, High, Low, Zero };

// Draws placements and checks, per axis, that each keeps `gap` from `avoid` inside [lo, hi] on
// the expected sides (and that a fair coin shows both where both have room).
inline void ExpectKeepsAway(const std::function<Vector3()>& draw, Vector2 avoid, float gap, Vector2 lo, Vector2 hi,
                            Side sx, Side sy) {
  // The corners and the point are split into arrays by axis, so that one loop applies the same
  // rules to x and y.
  const float l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y}, p[2] = {avoid.x, avoid.y};
  const Side side[2] = {sx, sy};
  bool seenHigh[2] = {false, false}, seenLow[2] = {false, false};
  // With a fair coin the chance that 200 draws all land on one side is negligible, so a side never
  // seen means that it is not used.
  for (int n = 0; n < 200; ++n) {
    const Vector3 at = draw();
    EXPECT_EQ(at.z, 0);
    const float v[2] = {at.x, at.y};
    for (int axis = 0; axis < 2; ++axis) {
      // An axis marked Zero must be exactly 0. It skips the bounds and the gap, which may not even
      // allow 0.
      if (side[axis] == Side::Zero) {
        EXPECT_EQ(v[axis], 0) << "axis " << axis;
        continue;
      }
      EXPECT_GE(v[axis], l[axis]) << "axis " << axis;
      EXPECT_LE(v[axis], h[axis]) << "axis " << axis;
      // The small tolerance accepts a placement exactly at the gap despite float rounding. With
      // the point at 2 and a gap of 1.5, values from 3.5 up count as high, values up to 0.5 as
      // low, and those between fail.
      const bool high = v[axis] >= p[axis] + gap - 1e-5f;
      const bool low = v[axis] <= p[axis] - gap + 1e-5f;
      EXPECT_TRUE(high || low) << "axis " << axis << " at " << v[axis];
      seenHigh[axis] |= high;
      seenLow[axis] |= low;
    }
  }
  for (int axis = 0; axis < 2; ++axis) {
    if (side[axis] == Side::Zero) continue;
    // Checks both directions: an expected side must turn up, and a side that is not expected must
    // not, even if its placements keep the bounds and the gap.
    EXPECT_EQ(seenHigh[axis], side[axis] == Side::Both || side[axis] == Side::High) << "axis " << axis;
    EXPECT_EQ(seenLow[axis], side[axis] == Side::Both || side[axis] == Side::Low) << "axis " << axis;
  }
}

// One form of a net: its object, colliders and animation.
struct NetForm {
  GameObject* obj = nullptr;
  Animation* anim = nullptr;
  SpriteRenderer* renderer = nullptr;
  Collider2D* netIn = nullptr;
  Collider2D* netOut = nullptr;
  Collider2D* radius = nullptr;
  std::vector<Collider2D*> colliders;  // every collider of the form, rims included
};

// Both forms are children of the root, so moving the root carries them and the pop-up point along
// together. The pointers refer to scene objects, so a Net can be copied freely.
struct Net {
  GameObject* root = nullptr;  // what the net spawner moves
  Animation* anim = nullptr;   // "NetIn", "NetOut", "NetSquish", "NetHit"
  NetForm normal;
  NetForm big;
  Transform* points = nullptr;  // where score pop-ups appear
};

// The parts of one pickup, kept together so that a test can check them without going through the
// spawner's separate fields.
struct PickupParts {
  GameObject* obj = nullptr;
  Animation* anim = nullptr;
  Collider2D* collider = nullptr;
  SpriteRenderer* renderer = nullptr;
};

// Wires the real gameplay components into one scene and steps them by frames. Contacts do not
// depend on the physics: EnterAt and Hit call the ball's callbacks directly with chosen positions
// and speeds. The builders run in order of need, as later ones take pointers from objects made by
// earlier ones. Note that `ball` is the contact component here, and `shooter` is the controller
// that fires.
class GameplayTest : public ::testing::Test, protected BlastScene, protected test_support::FieldManagers {
 protected:
  GameplayTest() {
    // Installed before the managers are built, so that whatever they load comes from this test's
    // empty store.
    PlayerPrefs::Install(&store);
    // Comes before the lines that use `gm`.
    BuildManagers(scene);
    gameGroup = &Make("GameScreen").AddComponent<CanvasGroup>();
    gm->gameCanvasGroup = gameGroup;
    BuildCover(scene);
    GameObject& cam = BuildCamera(scene);
    cameraMovement = &cam.AddComponent<CameraMovement>();
    cameraMovement->camTransform = &cam.transform();
    BuildCounters(scene, 5);
    BuildTimer();
    Pool({{TaggedPrefab("PlusOne"), 1},
          {TaggedPrefab("PlusTwo"), 1},
          {TaggedPrefab("PerfectShotParticles"), 1},
          {TaggedPrefab("PickupSpark"), 1},
          {TaggedPrefab("PlusCoin"), 1},
          {TaggedPrefab("HitParticles"), 1},
          {TaggedPrefab("ShootParticles"), 1}});
    // The caption has to exist before BuildBall, which adds the "Perfect" animation to the
    // caption's object.
    caption = &Make("PerfectShotText").AddComponent<PerfectShotText>();
    caption->perfectTxt = &caption->gameObject().AddComponent<Text>();
    caption->hashtags = {"Swish", "Nothing but net", "Clean"};

    // The nets come before the spawner, the pickups and the ball, because all three are given
    // pointers into them.
    easy = BuildNet("EasyNet", {0, 2}, 2.4f);
    hard = BuildNet("HardNet", {0, 3}, 1.8f);
    gm->easyNet = easy.root;
    gm->net = hard.root;
    BuildNetSpawner();
    BuildPickups();
    BuildBall();

    scene.Frame();                                      // Start everything: bounds, the pool, the saved flags
    GameState::curGameState = GameState::States::Game;  // GameManager's creation chose Main
  }
  // The preferences are detached while the store still exists. The game mode is static and would
  // carry over into the next test, so it goes back to BulletMode; the base resets the game state.
  ~GameplayTest() override {
    PlayerPrefs::Install(nullptr);
    GameMode::curGameMode = GameMode::Modes::BulletMode;
  }

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateGameObject(name, parent);
  }

  // Nothing plays until the game asks for it, so a playing clip in a test is the result of a game
  // action.
  static Animation& Anim(GameObject& o, std::vector<std::string> clips, float length = 0.25f) {
    Animation& a = o.AddComponent<Animation>();
    a.playAutomatically = false;
    for (auto& c : clips) a.AddClip(QuietClip(c, length));
    return a;
  }

  // The tag also serves as the object's name, and the position is relative to the form. A trigger
  // reports passing through, a non-trigger is solid like the rims.
  Collider2D& Part(GameObject& form, const char* tag, Vector2 at, Vector2 size, bool trigger) {
    GameObject& o = Make(tag, &form);
    o.tag = tag;
    o.transform().localPosition = at;
    BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }

  // Builds a net around its opening of width w: the entry trigger above the middle, the exit
  // trigger below it, a round trigger about the centre and a solid rim at each side. The big form
  // is 1.5 times as wide with the same heights, so the easy net's 2.4 becomes 3.6.
  NetForm BuildForm(GameObject& root, const char* name, float width, bool big) {
    NetForm f;
    f.obj = &Make(name, &root);
    // Only the normal form starts switched on; the big one waits for the power-up.
    f.obj->SetActive(!big);
    f.renderer = &f.obj->AddComponent<SpriteRenderer>();
    f.renderer->sprite = &netSprite;
    f.anim = &Anim(*f.obj, {"NetSquish", "NetHit"});
    const float w = big ? width * 1.5f : width;
    f.netIn = &Part(*f.obj, "NetIn", {0, 0.4f}, {w, 0.3f}, true);
    f.netOut = &Part(*f.obj, "NetOut", {0, -0.4f}, {w, 0.3f}, true);
    CircleCollider2D& radius = Make("Radius", f.obj).AddComponent<CircleCollider2D>();
    radius.gameObject().tag = "Radius";
    // The width is used as the radius, so the circle reaches well past the rims: for a width of
    // 2.4 it extends to 2.4, while the rims end at 1.4.
    radius.radius = w;
    radius.isTrigger = true;
    f.radius = &radius;
    // Each rim is 0.2 wide and centred 0.1 outside the edge, so its inner side meets the opening
    // exactly. For a width of 2.4 the right one spans 1.2 to 1.4.
    Collider2D& rimL = Part(*f.obj, "Rim", {-w / 2 - 0.1f, 0.5f}, {0.2f, 0.2f}, false);
    Collider2D& rimR = Part(*f.obj, "Rim", {w / 2 + 0.1f, 0.5f}, {0.2f, 0.2f}, false);
    // A collider added to the form must be listed here too, or the net spawner and the Enabled()
    // checks will not know of it.
    f.colliders = {f.netIn, f.netOut, f.radius, &rimL, &rimR};
    return f;
  }

  Net BuildNet(const char* name, Vector2 at, float width) {
    Net n;
    n.root = &Make(name);
    n.root->transform().localPosition = at;
    n.anim = &Anim(*n.root, {"NetIn", "NetOut", "NetSquish", "NetHit"});
    n.normal = BuildForm(*n.root, "Normal", width, false);
    n.big = BuildForm(*n.root, "Big", width, true);
    n.points = &Make("Points", n.root).transform();
    // Above the rims and relative to the root: for the easy net at (0, 2) the pop-ups appear at
    // (0, 3.5).
    n.points->localPosition = {0, 1.5f};
    return n;
  }

  void BuildNetSpawner() {
    GameObject& o = Make("NetSpawner");
    nets = &o.AddComponent<NetSpawner>();
    // The fields without "easy" in their names take the hard-mode net. The two sets must not be
    // mixed, or one net's animation would be paired with the other's colliders.
    nets->netAnim = hard.anim;
    nets->netColliders = hard.normal.colliders;
    nets->powerUpNetColliders = hard.big.colliders;
    nets->netTransform = &hard.root->transform();
    nets->easyNetAnim = easy.anim;
    nets->easyNetColliders = easy.normal.colliders;
    nets->powerUpEasyNetColliders = easy.big.colliders;
    nets->easyNetTransform = &easy.root->transform();
    nets->xOffset = 1.5f;
    nets->yOffset = 3;
    nets->bigNet_xOffset = 1.8f;
    nets->pickupOffset = 2;
    nets->powerUpLength = 8;
    nets->powerUpWarningTime = 6;
    nets->flashWait = 0.2f;
    nets->defaultNet = hard.normal.obj;
    nets->powerUpDefaultNet = hard.big.obj;
    nets->powerUpDefaultNetRenderer = hard.big.renderer;
    nets->easyNet = easy.normal.obj;
    nets->powerUpEasyNet = easy.big.obj;
    nets->powerUpEasyNetRenderer = easy.big.renderer;
    nets->source = &QuietSource(o);
    nets->whoosh = &whoosh;
  }

  PickupParts BuildPickup(const char* tag) {
    PickupParts p;
    p.obj = &Make(tag);
    p.obj->tag = tag;
    // Switched off before the components are added and left so, which means that no pickup is on
    // the field until the spawner brings one in.
    p.obj->SetActive(false);
    p.renderer = &p.obj->AddComponent<SpriteRenderer>();
    p.renderer->sprite = &pickupSprite;
    CircleCollider2D& c = p.obj->AddComponent<CircleCollider2D>();
    // A trigger, so that the ball passes through a pickup and does not bounce off it.
    c.isTrigger = true;
    c.radius = 0.5f;
    p.collider = &c;
    p.anim = &Anim(*p.obj, {"CoinIn", "CoinPulse", "CoinOut"});
    return p;
  }

  void BuildPickups() {
    pickups = &Make("PickupSpawner").AddComponent<PickupSpawner>();
    PickupSpawner& s = *pickups;
    s.minSpawnWait = 2;
    s.maxSpawnWait = 4;
    s.lifetime = 6;
    s.warningTime = 4;
    s.flashWait = 0.25f;
    s.xOffset = 1;
    s.yOffset = 3;
    s.netOffset = 2;
    s.netTransform = &hard.root->transform();
    s.easyNetTransform = &easy.root->transform();
    // The four power-up lengths all differ, so a timer started with the wrong one shows up in a
    // test.
    s.reloadTimerLength = 10;
    s.scaleTimerLength = 15;
    s.unlimitedTimerLength = 20;
    s.clockTimerLength = 12;
    coin = BuildPickup("Coin");
    reload = BuildPickup("Reload");
    scale = BuildPickup("ScalePowerUp");
    unlimitedPickup = BuildPickup("Unlimited");
    clockPickup = BuildPickup("Clock");
    // Each pickup's animation, object, collider and renderer must go to the fields of the same
    // kind, as the spawner holds them separately and has no PickupParts.
    s.coinAnim = coin.anim, s.coinObj = coin.obj, s.coinCollider = coin.collider, s.coinRenderer = coin.renderer;
    s.reloadAnim = reload.anim, s.reloadObj = reload.obj, s.reloadCollider = reload.collider,
    s.reloadRenderer = reload.renderer;
    s.scaleAnim = scale.anim, s.scaleObj = scale.obj, s.scaleCollider = scale.collider,
    s.scaleRenderer = scale.renderer;
    s.unlimitedAnim = unlimitedPickup.anim, s.unlimitedObj = unlimitedPickup.obj,
    s.unlimitedCollider = unlimitedPickup.collider, s.unlimitedRenderer = unlimitedPickup.renderer;
    s.clockAnim = clockPickup.anim, s.clockObj = clockPickup.obj, s.clockCollider = clockPickup.collider,
    s.clockRenderer = clockPickup.renderer;
  }

  void BuildTimer() {
    GameObject& o = Make("Timer");
    // Comes first, as the lines below fill in the fields of `timer`.
    AddTimer(o);
    GameObject& bar = Make("Bar", &o);
    timer->sliderRectTransform = &bar.AddComponent<RectTransform>();
    // A scale other than 1 lets a test tell a return to the bar's own size from a reset to 1.
    bar.transform().localScale = {0.8f, 0.8f, 1};
    timer->timerSlider = &bar.AddComponent<Slider>();
    timer->timerSlider->maxValue = 100;
    timer->sliderAnim = &Anim(bar, {"TimerWarning", "TimerReset"});
    timer->fillImage = &Make("Fill", &bar).AddComponent<Image>();
    timer->defaultFill = &defaultFill;
    timer->frozenFill = &frozenFill;
    GameObject& face = Make("Clock", &o);
    timer->timerRectTransform = &face.AddComponent<RectTransform>();
    // Twice the default clip length of 0.25 s, which matters to tests that count frames until it
    // ends.
    timer->timerAnim = &Anim(face, {"TimeUp"}, 0.5f);
    timer->handRectTransform = &Make("Hand", &face).AddComponent<RectTransform>();
  }

  void BuildBall() {
    ballObj = &Make("Ball");
    // Kept off while the references are filled in, because switching on starts the controller's
    // game.
    ballObj->SetActive(false);
    // The same place as in Park(): far below both nets, so the waiting ball touches neither.
    ballObj->transform().localPosition = {0, -8};
    body = &ballObj->AddComponent<Rigidbody2D>();
    // Keeps the ball where it is parked even if a test gives the world some gravity.
    body->SetGravityScale(0);
    ballObj->AddComponent<CircleCollider2D>().radius = 0.65f;
    shooter = &ballObj->AddComponent<BallController>();
    shooter->force = 3;
    shooter->maxRotationSpeed = 720;
    shooter->minRotationSpeed = 90;
    shooter->decreaseRate = 360;
    shooter->defaultMaxVelocity = 50;
    shooter->forceSource = &Make("ForceSource", ballObj).transform();
    // Straight below the centre, so a shot pushes the ball up without turning it and leaves the
    // spin direction as it was.
    shooter->forceSource->localPosition = {0, -0.5f};
    ball = &ballObj->AddComponent<BallCollision>();
    ball->source = &QuietSource(*ballObj);
    ball->powerUpSource = &QuietSource(Make("PowerUpSource", ballObj));
    ball->cheerSource = &QuietSource(Make("CheerSource", ballObj));
    ball->defaultBounce = &bounceClip;
    ball->defaultBounceVolume = 0.8f;
    ball->rim = &rimClip;
    ball->swish = &swishClip;
    ball->cheer = &cheerClip;
    ball->whistle = &whistleClip;
    // These four sounds share one clip, so a test cannot tell them apart by the clip that plays.
    ball->reload = ball->bite = ball->clock = ball->bigReload = &powerUpClip;
    ball->perfectTxtAnim = &Anim(caption->gameObject(), {"Perfect"});
    ball->netAnim = hard.anim;
    ball->easyNetAnim = easy.anim;
    ball->powerUpNetAnim = hard.big.anim;
    ball->powerUpEasyNetAnim = easy.big.anim;
    ball->pointsSpawnPos = hard.points;
    ball->easyPointsSpawnPos = easy.points;
    ball->netTransform = &hard.root->transform();
    ball->easyNetTransform = &easy.root->transform();
    ball->reloadCollected = &Make("ReloadCollected");
    ball->scaleCollected = &Make("ScaleCollected");
    ball->unlimitedCollected = &Make("UnlimitedCollected");
    ball->clockCollected = &Make("ClockCollected");
    // The collected signs start hidden, so that finding one switched on means that its pickup was
    // taken.
    for (GameObject* o : {ball->reloadCollected, ball->scaleCollected, ball->unlimitedCollected, ball->clockCollected})
      o->SetActive(false);
    GameObject& reward = Make("RewardPoints");
    ball->rewardSpawnPointsParent = &reward.transform();
    // Three points in a row, 0.6 apart and 1 above the parent, so that rewards spawned at
    // different points can be told apart by position.
    for (float x : {-0.6f, 0.0f, 0.6f}) {
      Transform& p = Make("RewardPoint", &reward).transform();
      p.localPosition = {x, 1};
      ball->rewardSpawnPoints.push_back(&p);
    }
    ballObj->SetActive(true);
  }

  // --- driving the ball through contacts ---------------------------------------------------------

  // The ball enters a trigger at a height relative to the trigger and with a vertical speed, and
  // is parked again at once, so that the physics does not carry it into anything afterwards.
  void EnterAt(Collider2D& trigger, float dy, float vy) {
    // Read in world space at the time of the call, so it stays right after the spawner has moved
    // the net.
    const Vector3 t = trigger.transform().position();
    ballObj->transform().SetPosition({t.x, t.y + dy, 0});
    body->SetVelocity({0, vy});
    // Called directly, so it runs even if the collider is disabled or its form is switched off.
    // The test has to choose the form that is in play.
    ball->OnTriggerEnter2D(trigger);
    Park();
  }
  void Park() {
    ballObj->transform().SetPosition({0, -8, 0});
    body->SetVelocity({0, 0});
  }
  // A clean pass through the current net: down through NetIn, then NetOut.
  void Basket(const NetForm& form) {
    // The order and the downward speed make it a basket. With the easy net at (0, 2) the ball
    // enters at y = 2.5, just above NetIn at 2.4, and leaves at 1.7, just above NetOut at 1.6.
    EnterAt(*form.netIn, 0.1f, -3);
    EnterAt(*form.netOut, 0.1f, -3);
  }
  // Uses the easy net's normal form; with the hard-mode net or a big net in play, pass that form
  // instead.
  void Basket() { Basket(easy.normal); }
  // A solid contact with an object of the given collider at a point.
  void Hit(Collider2D& other, Vector2 point = {0, -9}) {
    // Holds a single contact with an upward normal, and contactCount has to match the list. The
    // default point lies below the parked ball, as for a floor. The ball is not moved, so its
    // speed is whatever the test has set.
    Collision2D c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.contacts = {{point, {0, 1}}};
    c.contactCount = 1;
    ball->OnCollisionEnter2D(c);
  }
  // Each call adds another object to the scene, so keep the reference to hit the same one again.
  Collider2D& Solid(const char* tag) {
    GameObject& o = Make(tag);
    o.tag = tag;
    o.transform().localPosition = {50, 50};  // out of the ball's way: tests hit it by hand
    return o.AddComponent<BoxCollider2D>();
  }
  // Pooled objects of a tag that are switched on.
  int ActiveCount(const std::string& tag) const {
    // Looks at the whole hierarchy, so an object under a switched-off parent does not count.
    int n = 0;
    for (GameObject* o : ObjectPooler::instance->pooledObjects)
      if (o->tag == tag && o->activeInHierarchy()) ++n;
    return n;
  }
  // Returns the first match in pool order, which need not be the newest, or null if none is on.
  GameObject* ActivePooled(const std::string& tag) const {
    for (GameObject* o : ObjectPooler::instance->pooledObjects)
      if (o->tag == tag && o->activeInHierarchy()) return o;
    return nullptr;
  }
  // True only if every collider is in the given state. A mixed list gives false for both values,
  // so asking for `false` is not the opposite of asking for `true`. An empty list gives true.
  static bool Enabled(const std::vector<Collider2D*>& colliders, bool on) {
    for (Collider2D* c : colliders)
      if (c->enabled() != on) return false;
    return true;
  }

  // Destroyed before the scene in the base class, which is why the destructor detaches it first.
  MemoryPreferenceStore store;
  Sprite netSprite, pickupSprite, defaultFill, frozenFill;
  AudioClip whoosh{"whoosh", std::vector<float>(4410, 0.1f)};
  AudioClip bounceClip{"bounce", std::vector<float>(4410, 0.1f)};
  AudioClip rimClip{"rim", std::vector<float>(4410, 0.1f)};
  AudioClip swishClip{"swish", std::vector<float>(4410, 0.1f)};
  // The cheer and the whistle have ten times the samples of the other clips, so they go on playing
  // long after a short effect has ended.
  AudioClip cheerClip{"cheer", std::vector<float>(44100, 0.1f)};
  AudioClip whistleClip{"whistle", std::vector<float>(44100, 0.1f)};
  AudioClip powerUpClip{"powerUp", std::vector<float>(4410, 0.1f)};

  CanvasGroup* gameGroup = nullptr;
  CameraMovement* cameraMovement = nullptr;
  PerfectShotText* caption = nullptr;
  Net easy, hard;
  NetSpawner* nets = nullptr;
  PickupSpawner* pickups = nullptr;
  PickupParts coin, reload, scale, unlimitedPickup, clockPickup;
  GameObject* ballObj = nullptr;
  Rigidbody2D* body = nullptr;
  BallController* shooter = nullptr;
  BallCollision* ball = nullptr;
};

}  // namespace gameplay_test
