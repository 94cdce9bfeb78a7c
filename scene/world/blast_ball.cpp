// The Blast-mode ball: a spinning gun with its barrel, the muzzle bullets leave
// from and the point the recoil acts at, a bouncy body tagged "Ball", the shot's sound and
// kick, and the ground shadow that follows it. Both are switched off until a game starts.
// Its contacts are added once the nets and pickups exist.
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "blast/shadow.h"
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
#include "scene/clips.h"
#include "scene/tuning.h"
#include "scene/world/world.h"

namespace {

// The child is created in the parent's own scene, and pos is relative to the parent, so everything
// built this way moves and turns with it.
GameObject& Child(GameObject& parent, const char* name, Vector2 pos) {
  GameObject& o = parent.scene().CreateGameObject(name, &parent);
  o.transform().localPosition = pos;
  return o;
}

// Adds a silent-until-asked source and puts an AudioCheck beside it on the same object. The check
// is also listed in b.sfx, so each source made here adds one entry to that list.
AudioSource& EffectSource(SceneBuild& b, GameObject& obj) {
  AudioSource& s = obj.AddComponent<AudioSource>();
  s.playOnAwake = false;
  b.sfx.push_back(&obj.AddComponent<AudioCheck>());
  return s;
}

// The order decides what covers what: the shadow uses 1, the ball's body 10 and the barrel 11, so
// the barrel is drawn over the body and both over the shadow.
SpriteRenderer& Look(GameObject& obj, const char* sprite, Vector2 size, int order) {
  SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Get(sprite);
  r.size = size;
  r.sortingOrder = order;
  return r;
}

// The shot: the barrel jumps back and the ball squashes a little.
AnimationClip ShotClip() {
  using Interp = AnimationCurve::Interpolation;
  // Both curves end at the rest pose, and x is the same constant that places the barrel in
  // BuildBlastBall. If the two differed, the barrel would sit elsewhere after the first shot.
  const float x = Tuning::kBarrelCentreX, t = Tuning::kBarrelKickTime;
  AnimationClip c("Shot");
  // The tracks find their targets by child name, so "Barrel" here and "Look" below must match the
  // names given in BuildBlastBall. The barrel starts a full kick behind its rest position and
  // slides back over the whole clip.
  c.Add("Barrel", Prop::PositionX, {{0, x - Tuning::kBarrelKick}, {t, x}}, Interp::Smooth);
  // The squash is deepest, at 93% of full size, after 30% of the kick time; the remaining 70%
  // brings it back to 1.
  c.Add("Look", Prop::Scale, {{0, 1}, {t * 0.3f, 0.93f}, {t, 1}}, Interp::Smooth);
  return c;
}

}  // namespace

// Must run before BuildBallContacts, which dereferences the b.ball stored at the end of this
// function. The tutorial hands are read from b here, so they have to be set by then if the ball is
// to use them.
void BuildBlastBall(SceneBuild& b) {
  GameObject& ball = b.scene.CreateGameObject("BlastBall");
  ball.tag = "Ball";
  ball.SetActive(false);  // the game flow switches it on for each game
  ball.transform().localPosition = {0, -8, 0};

  // The sprite is sized by the diameter and the collider by the same radius constant, so the
  // picture and the physical edge agree.
  const float d = 2 * Tuning::kBallRadius;
  SpriteRenderer& look = Look(Child(ball, "Look", {0, 0}), Tuning::kSkins[0].sprite, {d, d}, 10);
  Look(Child(ball, "Barrel", {Tuning::kBarrelCentreX, 0}), "ball_barrel", Tuning::kBarrelSize, 11);
  // Muzzle and ForceSource carry no components; only their transforms are used, and as children
  // they turn with the ball.
  GameObject& muzzle = Child(ball, "Muzzle", {Tuning::kMuzzleX, 0});
  GameObject& forceSource = Child(ball, "ForceSource", {Tuning::kForceSourceX, 0});

  Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();
  body.SetMass(Tuning::kBallMass);
  body.SetGravityScale(Tuning::kBallGravityScale);
  body.SetDrag(Tuning::kBallDrag);
  body.SetFreezeRotation(true);  // the spin is the controller's, not the physics'
  CircleCollider2D& circle = ball.AddComponent<CircleCollider2D>();
  circle.radius = Tuning::kBallRadius;
  circle.bounciness = Tuning::kBallBounciness;
  circle.friction = Tuning::kBallFriction;

  Animation& gunAnim = ball.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(ShotClip());
  });
  // This source sits on the ball itself and gets the same setup as EffectSource, including its
  // entry in b.sfx.
  AudioSource& source = ball.AddComponent<AudioSource>();
  source.playOnAwake = false;
  b.sfx.push_back(&ball.AddComponent<AudioCheck>());

  ball.AddComponentWith<BallController>([&](BallController& c) {
    c.force = Tuning::kRecoilForce;
    c.forceSource = &forceSource.transform();
    c.maxRotationSpeed = Tuning::kMaxSpin;
    c.minRotationSpeed = Tuning::kMinSpin;
    c.decreaseRate = Tuning::kSpinDecay;
    c.gunAnim = &gunAnim;
    c.shoot = AudioClip::Get("shot");
    c.source = &source;
    c.tutorialHand = b.tutorialHand;
    // The hand is optional: without one, both the object and its RectTransform stay null. The
    // second hand is handled alike.
    c.handTransform = b.tutorialHand ? b.tutorialHand->GetComponent<RectTransform>() : nullptr;
    c.tutorialHand_2 = b.tutorialHand2;
    c.tutorialHandTransform = b.tutorialHand2 ? b.tutorialHand2->GetComponent<RectTransform>() : nullptr;
    c.ballRenderer = &look;
    c.bulletSpawnPos = &muzzle.transform();
    // Skin 0 supplies the starting sprite, the default sprite and the default speed limit, so
    // change them together.
    c.defaultBallSprite = Sprite::Get(Tuning::kSkins[0].sprite);
    c.defaultMaxVelocity = Tuning::kSkins[0].maxVelocity;
  });

  // A root object rather than a child of the ball, so it doesn't inherit the ball's spin or
  // height; the Shadow component gets the ball's transform instead.
  GameObject& shadow = b.scene.CreateGameObject("BallShadow");
  shadow.SetActive(false);
  shadow.transform().localPosition = {0, Tuning::kShadowY, 0};
  // The height keeps a 260 by 64 proportion, about 0.246 of the width. As d is a float and comes
  // first, the division is not an integer one; 64 / 260 on its own would give 0.
  Look(shadow, "shadow", {d, d * 64 / 260}, 1);
  shadow.AddComponentWith<Shadow>([&](Shadow& s) {
    s.ballTransform = &ball.transform();
    s.minDist = Tuning::kShadowMinDist;
    s.maxDist = Tuning::kShadowMaxDist;
    s.minDistScale = Tuning::kShadowNearScale;
    s.maxDistScale = Tuning::kShadowFarScale;
    s.yPos = Tuning::kShadowY;
    s.waitTime = Tuning::kShadowWait;
  });
  b.ball = &ball;
  b.ballShadow = &shadow;
}

// Needs b.ball from BuildBlastBall, and b.perfectCaptionAnim already set if the caption is to
// play, since both are read once here.
void BuildBallContacts(SceneBuild& b, const NetParts& nets, const PickupEffects& effects) {
  GameObject& ball = *b.ball;
  // Sources of their own: the shot sets the ball's pitch, a bounce sets this one's.
  AudioSource& contactSource = EffectSource(b, Child(ball, "ContactSound", {0, 0}));
  AudioSource& powerUpSource = EffectSource(b, Child(ball, "PowerUpSound", {0, 0}));
  // With this one the ball has four sources, the shot's included, each with its own AudioCheck in
  // b.sfx.
  AudioSource& cheerSource = EffectSource(b, Child(ball, "CheerSound", {0, 0}));
  ball.AddComponentWith<BallCollision>([&](BallCollision& c) {
    c.source = &contactSource;
    c.rim = AudioClip::Get("rim");
    c.swish = AudioClip::Get("swish");
    c.powerUpSource = &powerUpSource;
    c.reload = AudioClip::Get("reload");
    c.bite = AudioClip::Get("bite");
    c.clock = AudioClip::Get("clock");
    c.bigReload = AudioClip::Get("big_reload");
    c.perfectTxtAnim = b.perfectCaptionAnim;
    c.netAnim = nets.netAnim;
    c.easyNetAnim = nets.easyNetAnim;
    c.powerUpNetAnim = nets.powerUpNetAnim;
    c.powerUpEasyNetAnim = nets.powerUpEasyNetAnim;
    c.pointsSpawnPos = nets.pointsSpawnPos;
    c.easyPointsSpawnPos = nets.easyPointsSpawnPos;
    c.cheerSource = &cheerSource;
    c.cheer = AudioClip::Get("cheer");
    c.whistle = AudioClip::Get("whistle");
    c.reloadCollected = effects.reloadCollected;
    c.scaleCollected = effects.scaleCollected;
    c.unlimitedCollected = effects.unlimitedCollected;
    c.clockCollected = effects.clockCollected;
    c.rewardSpawnPointsParent = nets.rewardSpawnPointsParent;
    c.rewardSpawnPoints = nets.rewardSpawnPoints;
    c.netTransform = nets.netTransform;
    c.easyNetTransform = nets.easyNetTransform;
    c.defaultBounce = AudioClip::Get("skin_bounce_classic");
    c.defaultBounceVolume = Tuning::kBounceVolume;
  });
}
