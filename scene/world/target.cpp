// Target mode (Parts 3.1, 3.2): the sight the finger drags, with its trigger area, its pops
// ("TargetIn", "TargetOut") and its shot; the Target ball waiting above the screen with its
// shadow; the drag hints of the game and tutorial screens. Built after GameManager, whose
// Target fields it wires, and after the Blast ball, whose nets, effects and sounds the Target
// ball shares (one net and one set of effects serve both modes).
#include "blast/ball_collision.h"
#include "blast/shadow.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/simple_loop_ui.h"
#include "flow/tutorial_hand.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/audio_check.h"
#include "progression/settings.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"
#include "scene/world/world.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

namespace {

using Interp = AnimationCurve::Interpolation;

// The game and tutorial screens serve both modes, each with its own hint (the tap hand of
// Blast, the drag hand of Target). A hint left showing by a game that was left before the
// first touch must not turn up in the other mode's game: it is drawn only in its own mode.
class HintOfMode : public Component {
 public:
  GameMode::Modes mode = GameMode::Modes::TargetMode;
  Graphic* hint = nullptr;
  // Only when the mode changes, so the hint's own component keeps the say in between.
  void LateUpdate() override {
    if (seen_ && GameMode::curGameMode == lastMode_) return;
    seen_ = true;
    lastMode_ = GameMode::curGameMode;
    if (hint) hint->SetEnabled(lastMode_ == mode);
  }

 private:
  bool seen_ = false;
  GameMode::Modes lastMode_ = GameMode::Modes::BulletMode;
};

void ShowOnlyInMode(Image* hint, GameMode::Modes mode) {
  if (!hint) return;
  hint->gameObject().AddComponentWith<HintOfMode>([&](HintOfMode& h) {
    h.mode = mode;
    h.hint = hint;
  });
}

// Sound-effect sources answer the settings' mute like every other one.
AudioSource& EffectSource(GameObject& obj) {
  AudioSource& s = obj.AddComponent<AudioSource>();
  s.playOnAwake = false;
  AudioCheck& check = obj.AddComponent<AudioCheck>();
  if (Settings::instance) Settings::instance->audioSources.push_back(&check);
  return s;
}

// The sight's clips animate its picture, never the target itself: the trigger scales with the
// target's transform. The shot turns the ring a quarter (the sight looks the same after it) with
// a bump, and ends at full size, so a shot during "TargetIn" leaves the sight whole.
AnimationClip ShotClip() {
  const float t = Tuning::kTargetShotTime;
  AnimationClip c("TargetShot");
  c.Add("Sight", Prop::Scale, {{0, 1}, {t * 0.3f, 1.18f}, {t, 1}}, Interp::Smooth);
  c.Add("Sight", Prop::AngleZ, {{0, 0}, {t, -90}}, Interp::Smooth);
  return c;
}
AnimationClip InClip() {
  const float t = Tuning::kTargetInTime;
  AnimationClip c("TargetIn");
  c.Add("Sight", Prop::Scale, {{0, 0}, {t * 0.65f, 1.1f}, {t, 1}}, Interp::Smooth);
  c.Add("Sight", Prop::AngleZ, {{0, 90}, {t, 0}}, Interp::Smooth);
  c.Add("Sight", Prop::ColorA, {{0, 0}, {t * 0.5f, 1}});
  return c;
}
AnimationClip OutClip() {
  const float t = Tuning::kTargetOutTime;
  AnimationClip c("TargetOut");
  c.Add("Sight", Prop::Scale, {{0, 1}, {t * 0.3f, 1.08f}, {t, 0}}, Interp::Smooth);
  c.Add("Sight", Prop::ColorA, {{0, 1}, {t, 0.2f}});
  return c;
}

GameObject& BuildSight(SceneBuild& b, TargetModeBallCollision& ball, const BallCollision* shared) {
  GameObject& target = b.scene.CreateGameObject("Target");
  target.tag = "Target";
  target.SetActive(false);  // the game flow places it and switches it on
  target.transform().localPosition = {Tuning::kTargetStartPos.x, Tuning::kTargetStartPos.y, 0};

  GameObject& sight = b.scene.CreateGameObject("Sight", &target);
  SpriteRenderer& look = sight.AddComponent<SpriteRenderer>();
  look.sprite = Sprite::Get("target_sight");
  look.size = {2 * Tuning::kTargetReach, 2 * Tuning::kTargetReach};
  look.sortingOrder = 12;  // over the ball: the ring shows the reach

  // Dynamic with no gravity: Box2D reports contacts only when one side is dynamic, and neither
  // the pickups nor (before the first touch) the ball are.
  Rigidbody2D& body = target.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  CircleCollider2D& reach = target.AddComponent<CircleCollider2D>();
  reach.radius = Tuning::kTargetReach;
  reach.isTrigger = true;

  Animation& anim = target.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.clip = "TargetShot";
    a.AddClip(ShotClip());
    a.AddClip(InClip());
    a.AddClip(OutClip());
  });
  AudioSource& shotSource = EffectSource(target);
  GameObject& powerUps = b.scene.CreateGameObject("PowerUpSource", &target);
  AudioSource& powerUpSource = EffectSource(powerUps);

  auto* tutorialHand = b.game.root ? b.game.root->transform().Find("DragHand") : nullptr;
  auto* tutorialHand2 = b.tutorial.root ? b.tutorial.root->transform().Find("DragHand") : nullptr;
  Image* hand = tutorialHand ? tutorialHand->gameObject().GetComponent<Image>() : nullptr;
  Image* hand2 = tutorialHand2 ? tutorialHand2->gameObject().GetComponent<Image>() : nullptr;

  target.AddComponentWith<TargetController>([&](TargetController& c) {
    c.targetTransform = &target.transform();
    c.speed = Tuning::kTargetSpeed;
    c.ballRB = ball.ballRB;
    c.thrust = Tuning::kTargetThrust;
    c.torqueThrust = Tuning::kTargetTorqueThrust;
    c.targetAnim = &anim;
    c.source = &shotSource;
    c.gunShot = AudioClip::Get("shot");
    c.yOffset = Tuning::kTargetYOffset;
    c.tutorialHand = hand;
    c.tutorialHandTransform = hand ? hand->GetComponent<RectTransform>() : nullptr;
    c.tutorialLoop = hand ? hand->GetComponent<SimpleLoopUI>() : nullptr;
    c.tutorialHand_2 = hand2;
    c.tutorialHandTransform_2 = hand2 ? hand2->GetComponent<RectTransform>() : nullptr;
    c.tutorialLoop_2 = hand2 ? hand2->GetComponent<SimpleLoopUI>() : nullptr;
    c.timeBetweenShots = Tuning::kTargetTimeBetweenShots;
    c.powerUpSource = &powerUpSource;
    // The pickups' sounds and effects are the Blast ball's: the same pickups in both modes.
    if (shared) {
      c.reload = shared->reload;
      c.bite = shared->bite;
      c.clock = shared->clock;
      c.bigReload = shared->bigReload;
      c.reloadCollected = shared->reloadCollected;
      c.scaleCollected = shared->scaleCollected;
      c.unlimitedCollected = shared->unlimitedCollected;
      c.clockCollected = shared->clockCollected;
    }
  });
  return target;
}

TargetModeBallCollision& BuildBall(SceneBuild& b, const BallCollision* shared) {
  GameObject& ball = b.scene.CreateGameObject("TargetBall");
  ball.tag = "Ball";
  ball.SetActive(false);  // the game flow hangs it above the screen and switches it on

  const float d = 2 * Tuning::kBallRadius;
  SpriteRenderer& look = ball.AddComponent<SpriteRenderer>();
  look.sprite = Sprite::Get(Tuning::kSkins[0].sprite);
  look.size = {d, d};
  look.sortingOrder = 10;

  Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();
  body.SetMass(Tuning::kBallMass);
  body.SetGravityScale(Tuning::kTargetBallGravityScale);
  body.SetDrag(Tuning::kTargetBallDrag);
  body.SetAngularDrag(Tuning::kTargetBallAngularDrag);
  body.SetSimulated(false);  // until the player's first touch
  CircleCollider2D& circle = ball.AddComponent<CircleCollider2D>();
  circle.radius = Tuning::kBallRadius;
  circle.bounciness = Tuning::kBallBounciness;
  circle.friction = Tuning::kBallFriction;

  AudioSource& source = EffectSource(ball);
  // A cheer source of its own: the Blast ball's is switched off with that ball in a Target game.
  AudioSource& cheerSource = EffectSource(ball.scene().CreateGameObject("CheerSound", &ball));
  return ball.AddComponentWith<TargetModeBallCollision>([&](TargetModeBallCollision& c) {
    c.source = &source;
    c.cheerSource = &cheerSource;
    c.topBorder = b.topBorder;
    c.defaultBallSprite = Sprite::Get(Tuning::kSkins[0].sprite);
    c.defaultMaxVelocity = Tuning::kSkins[0].maxVelocity;
    if (!shared) return;
    c.defaultBounce = shared->defaultBounce;
    c.defaultBounceVolume = shared->defaultBounceVolume;
    c.rim = shared->rim;
    c.swish = shared->swish;
    c.perfectTxtAnim = shared->perfectTxtAnim;
    c.netAnim = shared->netAnim;
    c.easyNetAnim = shared->easyNetAnim;
    c.powerUpNetAnim = shared->powerUpNetAnim;
    c.powerUpEasyNetAnim = shared->powerUpEasyNetAnim;
    c.pointsSpawnPos = shared->pointsSpawnPos;
    c.easyPointsSpawnPos = shared->easyPointsSpawnPos;
    c.cheer = shared->cheer;
    c.whistle = shared->whistle;
    c.rewardSpawnPointsParent = shared->rewardSpawnPointsParent;
    c.rewardSpawnPoints = shared->rewardSpawnPoints;
    c.netTransform = shared->netTransform;
    c.easyNetTransform = shared->easyNetTransform;
  });
}

GameObject& BuildShadow(SceneBuild& b, GameObject& ball) {
  const float d = 2 * Tuning::kBallRadius;
  GameObject& shadow = b.scene.CreateGameObject("TargetBallShadow");
  shadow.SetActive(false);
  shadow.transform().localPosition = {0, Tuning::kShadowY, 0};
  SpriteRenderer& r = shadow.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Get("shadow");
  r.size = {d, d * 64 / 260};
  r.sortingOrder = 1;
  shadow.AddComponentWith<Shadow>([&](Shadow& s) {
    s.ballTransform = &ball.transform();
    s.minDist = Tuning::kShadowMinDist;
    s.maxDist = Tuning::kShadowMaxDist;
    s.minDistScale = Tuning::kShadowNearScale;
    s.maxDistScale = Tuning::kShadowFarScale;
    s.yPos = Tuning::kShadowY;
    s.waitTime = Tuning::kShadowWait;
  });
  return shadow;
}

// A drag hint: the pointing hand under the sight, circling while it waits for the finger.
// Hidden (alpha 0, motion off) until TargetController shows it.
void BuildDragHand(GameObject* screen) {
  if (!screen) return;
  Image& hand = Ui::Picture(*screen, "DragHand", "hand_point", Tuning::kDragHintPos, {400, 400}, Color(1, 1, 1, 0));
  hand.transform().localScale = {0.4f, 0.4f, 1};
  hand.gameObject().AddComponentWith<TutorialHand>([&](TutorialHand& h) {
    h.handRandomSprite = {Sprite::Get("hand_point")};
    h.handImage = &hand;
  });
  SimpleLoopUI& loop = hand.gameObject().AddComponentWith<SimpleLoopUI>([](SimpleLoopUI& l) {
    l.rotate = false;
    l.rotateSpeed = 0;
    l.circularMotion = true;
    l.radius = Tuning::kDragHintRadius;
    l.motionSpeed = Tuning::kDragHintSpeed;
    l.pingPong = false;
    l.startYpos = 0;
    l.dist = 0;
    l.pingPongSpeed = 0;
  });
  loop.SetEnabled(false);
  ShowOnlyInMode(&hand, GameMode::Modes::TargetMode);
}

}  // namespace

void BuildTarget(SceneBuild& b) {
  BuildDragHand(b.game.root);
  BuildDragHand(b.tutorial.root);
  ShowOnlyInMode(b.tutorialHand, GameMode::Modes::BulletMode);
  ShowOnlyInMode(b.tutorialHand2, GameMode::Modes::BulletMode);

  const BallCollision* shared = b.ball ? b.ball->GetComponent<BallCollision>() : nullptr;
  TargetModeBallCollision& ball = BuildBall(b, shared);
  GameObject& target = BuildSight(b, ball, shared);
  GameObject& shadow = BuildShadow(b, ball.gameObject());

  if (GameManager* gm = GameManager::instance) {
    gm->target = &target;
    gm->targetModeBall = &ball.gameObject();
    gm->targetModeBallRB = ball.ballRB;
    gm->targetModeShadow = &shadow;
    gm->targetStartPos = Tuning::kTargetStartPos;
    gm->targetModeNetStartPos = Tuning::kTargetTutorialNetPos;
  }
}
