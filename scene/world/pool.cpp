// The object pool with a template for every pool tag, and the bullets' looks.
// Every template is built switched off; everything but the bullet switches itself off again
// after a short life (ObjectDestroy), which returns it to the pool.
#include "blast/bullet.h"
#include "blast/bullet_shell.h"
#include "blast/object_pooler.h"
#include "blast/random_sprite.h"
#include "blast/shadow.h"
#include "flow/object_destroy.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "scene/burst_on_enable.h"
#include "scene/style.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"
#include "scene/world_label.h"
#include "scene/world/world.h"

namespace {

using Interp = AnimationCurve::Interpolation;

// The common start of the templates. The object goes off before its caller adds components, so
// nothing that reacts to being enabled, such as a burst or a self-playing clip, runs while the
// template is being built.
GameObject& Root(Scene& scene, const char* tag) {
  GameObject& o = scene.CreateGameObject(tag);
  o.SetActive(false);
  o.tag = tag;
  return o;
}

// The bullet is the one template that does not call this; it is given a hit limit instead.
void SelfOff(GameObject& o, float seconds) {
  o.AddComponentWith<ObjectDestroy>([seconds](ObjectDestroy& d) { d.Wait = seconds; });
}

// A null sprite gives a renderer with no picture instead of a lookup by a null name.
SpriteRenderer& Look(GameObject& o, const char* sprite, Vector2 size, int order) {
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  r.sprite = sprite ? Sprite::Get(sprite) : nullptr;
  r.size = size;
  r.sortingOrder = order;
  return r;
}

// A small ground shadow that follows a projectile; detached from it at its first flight.
Shadow& SmallShadow(GameObject& owner) {
  GameObject& s = owner.scene().CreateGameObject("Shadow", &owner);
  const float w = 2 * Tuning::kBallRadius;
  // Multiplying by w first keeps the sum in floats; a bracketed (64 / 260) would be integer
  // division and flatten the shadow to nothing. A width of 1 gives a height of about 0.25. Order 1
  // keeps it beneath the nets and the projectiles.
  SpriteRenderer& r = Look(s, "shadow", {w, w * 64 / 260}, 1);
  r.color = Color(1, 1, 1, 0.7f);
  return s.AddComponentWith<Shadow>([&](Shadow& sh) {
    // Despite the field's name, this is the projectile that casts the shadow, not the ball.
    sh.ballTransform = &owner.transform();
    sh.minDist = Tuning::kShadowMinDist;
    sh.maxDist = Tuning::kShadowMaxDist;
    sh.minDistScale = Tuning::kBulletShadowScale;
    // At the far distance the shadow is 40% of its near size: a near scale of 0.5 becomes 0.2.
    sh.maxDistScale = Tuning::kBulletShadowScale * 0.4f;
    sh.yPos = Tuning::kShadowY;
    sh.waitTime = Tuning::kShadowWait;
  });
}

GameObject& BulletPrefab(Scene& scene) {
  GameObject& o = Root(scene, "Bullet");
  Look(o, "pellet_coral", {0.36f, 0.22f}, 9);
  Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
  rb.SetMass(Tuning::kBulletMass);
  // Without gravity the bullet flies straight between hits.
  rb.SetGravityScale(0);
  rb.SetFreezeRotation(true);
  CircleCollider2D& c = o.AddComponent<CircleCollider2D>();
  c.radius = Tuning::kBulletRadius;
  c.bounciness = Tuning::kBulletBounciness;
  // With no friction a glancing hit takes nothing from the speed along the surface; the bounciness
  // alone decides how much speed is kept away from it.
  c.friction = 0;
  Shadow& shadow = SmallShadow(o);
  o.AddComponentWith<Bullet>([&](Bullet& b) {
    b.force = Tuning::kBulletForce;
    b.maxCollisionCount = Tuning::kBulletMaxHits;
    b.shadow = &shadow;
  });
  return o;
}

// Unlike the bullet, a shell falls and may spin, with the angular drag slowing the spin. Picture
// and collider share kShellSize, so a change to it alters both.
GameObject& ShellPrefab(Scene& scene) {
  GameObject& o = Root(scene, "Shell");
  Look(o, "shell", Tuning::kShellSize, 8);
  Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
  rb.SetMass(Tuning::kShellMass);
  rb.SetGravityScale(Tuning::kShellGravityScale);
  rb.SetAngularDrag(Tuning::kShellAngularDrag);
  BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
  box.size = Tuning::kShellSize;
  box.isTrigger = true;  // ejected from inside the ball: it must not shove it
  Shadow& shadow = SmallShadow(o);
  o.AddComponentWith<BulletShell>([&](BulletShell& s) { s.shadow = &shadow; });
  SelfOff(o, Tuning::kShellLifetime);
  return o;
}

// Callers fill this by position, so the order of the fields matters: HitParticles' 9, 1, 3, 0.1,
// 0.22, 0.2, 0.4 means 9 particles, speed 1 to 3, size 0.1 to 0.22 and life 0.2 to 0.4 s. A field
// inserted in the middle would shift the values after it.
struct BurstLook {
  const char* sprite;
  int count;
  float speedMin, speedMax;
  float sizeMin, sizeMax;
  float lifeMin, lifeMax;
  Vector2 gravity;
  float drag;
  std::vector<Color> colors;
};

GameObject& Burst(Scene& scene, const char* tag, const BurstLook& look) {
  GameObject& o = Root(scene, tag);
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  p.sprite = look.sprite ? Sprite::Get(look.sprite) : nullptr;
  p.count = look.count;
  p.speedMin = look.speedMin;
  p.speedMax = look.speedMax;
  p.sizeMin = look.sizeMin;
  p.sizeMax = look.sizeMax;
  p.lifetimeMin = look.lifeMin;
  p.lifetimeMax = look.lifeMax;
  p.gravity = look.gravity;
  p.drag = look.drag;
  p.endSizeFactor = 0.4f;
  p.spinMin = -180;
  p.spinMax = 180;
  p.startColors = look.colors;
  // Only the alpha changes here, from 1 through 0.8 to 0; the hues come from startColors.
  p.colorOverLife = {Color::white(), Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)};
  p.sortingOrder = 20;
  o.AddComponentWith<BurstOnEnable>([&](BurstOnEnable& b) { b.bursts = {&p}; });
  // One lifetime serves all the bursts, so it has to outlast the longest particle life, the 0.8 s
  // of PerfectShotParticles, or the end of that burst is cut off.
  SelfOff(o, Tuning::kBurstLifetime);
  return o;
}

// The muzzle burst (and the floor puff): a quick gold flash of sparkles over a slower puff.
GameObject& ShootParticles(Scene& scene) {
  GameObject& o = Burst(scene, "ShootParticles",
                        {"particle_dot", 10, 1, 3.5f, 0.14f, 0.32f, 0.3f, 0.55f, {0, -1}, 3,
                         {Style::kWhite, Color::Hex(0xFFE3B0), Color::Hex(0xD9DEE8)}});
  // A second system on the same object, drawn one order above the puff. Its sparkles last at most
  // 0.22 s, so they are gone before the first puff particle dies at 0.3 s.
  ParticleSystem& flash = o.AddComponent<ParticleSystem>();
  flash.sprite = Sprite::Get("particle_sparkle");
  flash.count = 7;
  flash.speedMin = 3;
  flash.speedMax = 6;
  flash.sizeMin = 0.25f;
  flash.sizeMax = 0.45f;
  flash.lifetimeMin = 0.12f;
  flash.lifetimeMax = 0.22f;
  flash.gravity = {0, 0};
  flash.drag = 6;
  flash.endSizeFactor = 0.2f;
  flash.startColors = {Style::kGold, Color::Hex(0xFFF3B8), Style::kAccent};
  flash.sortingOrder = 21;
  // Burst has already attached this component with the puff in its list. The flash is appended, so
  // one enable plays both; assigning a new list would drop the puff.
  o.GetComponent<BurstOnEnable>()->bursts.push_back(&flash);
  return o;
}
// Strong drag and a life of at most 0.4 s keep these specks close to the point of impact.
GameObject& HitParticles(Scene& scene) {
  return Burst(scene, "HitParticles",
               {"particle_dot", 9, 1, 3, 0.1f, 0.22f, 0.2f, 0.4f, {0, 0}, 4, {Style::kWhite, Color::Hex(0xB8C4DA)}});
}
// The fastest and most numerous burst: weak drag lets the sparks fly wide before gravity pulls
// them down.
GameObject& PerfectShotParticles(Scene& scene) {
  return Burst(scene, "PerfectShotParticles",
               {"particle_sparkle", 26, 3, 8, 0.2f, 0.45f, 0.45f, 0.8f, {0, -6}, 1.5f,
                {Style::kGold, Style::kAccent, Style::kDotBlue, Style::kDotGreen, Style::kDotPink}});
}
GameObject& PickupSpark(Scene& scene) {
  return Burst(scene, "PickupSpark",
               {"particle_sparkle", 14, 2, 5, 0.15f, 0.35f, 0.3f, 0.6f, {0, 0}, 3, {Style::kGold, Style::kWhite}});
}

struct PopupText {
  const char* text;
  Vector2 offset;  // world units from the backdrop's centre
  float fontSize;  // canvas units
  Color color;
};

// A score or coin pop-up: it pops, floats up and fades (a child moves, so the place the pool
// puts it at stays its own). Its number is a label on the world-labels canvas, on the disc of
// the backdrop.
GameObject& Popup(Scene& scene, GameObject* labels, const char* tag, const char* sprite, Vector2 size,
                  const PopupText& text) {
  GameObject& o = Root(scene, tag);
  GameObject& visual = scene.CreateGameObject("Visual", &o);
  SpriteRenderer& look = Look(visual, sprite, size, 30);
  // Without a canvas the pop-up still plays, showing its backdrop alone.
  if (labels) {
    // The label's box grows with the font: size 44 gives 110 by 61.6 canvas units, leaving room
    // for the two characters.
    Text& label = Ui::Label(*labels, std::string(tag) + "Label", text.text, {0, 0},
                            {text.fontSize * 2.5f, text.fontSize * 1.4f}, text.fontSize, text.color,
                            Text::Face::Display);
    label.GetComponent<RectTransform>()->Anchor({0, 0});  // placed in canvas units by WorldLabel
    label.gameObject().SetActive(false);
    o.AddComponentWith<WorldLabel>([&](WorldLabel& w) {
      w.label = &label;
      // Following the moving child's renderer, not the root, makes the number rise with its
      // backdrop.
      w.follow = &look;
      w.offset = text.offset;
    });
  }
  const float t = Tuning::kPopupLifetime;
  o.AddComponentWith<Animation>([&](Animation& a) {
    a.playAutomatically = true;  // each time the pool hands it out
    AnimationClip c("Pop");
    c.Add("Visual", Prop::Scale, {{0, 0}, {0.12f, 1.2f}, {0.24f, 1}}, Interp::Smooth);
    c.Add("Visual", Prop::PositionY, {{0, 0}, {t, Tuning::kPopupRise}}, Interp::Smooth);
    // Opaque for the first 60% of the lifetime, then fading until the moment SelfOff ends it, as
    // both use t.
    c.Add("Visual", Prop::ColorA, {{0, 1}, {t * 0.6f, 1}, {t, 0}});
    a.AddClip(std::move(c));
  });
  SelfOff(o, t);
  return o;
}

}  // namespace

void BuildPool(SceneBuild& b) {
  GameObject& obj = b.scene.CreateGameObject("ObjectPooler");
  // Copied into a local so that the lambdas capture the pointer by value: the pool keeps them in
  // poolItems, where a reference to this function's variables could dangle. Set the labels canvas
  // before calling BuildPool, or the pop-ups are built without numbers.
  GameObject* labels = b.labelsCanvas;
  obj.AddComponentWith<ObjectPooler>([labels](ObjectPooler& pool) {
    pool.poolItems = {
        {BulletPrefab, Tuning::kPoolBullets},
        {ShellPrefab, Tuning::kPoolShells},
        {ShootParticles, Tuning::kPoolShootParticles},
        {HitParticles, Tuning::kPoolHitParticles},
        {PerfectShotParticles, Tuning::kPoolPerfectParticles},
        {PickupSpark, Tuning::kPoolPickupSparks},
        // The coin tag's amount sits right of its coin disc; the bursts' numbers on their centres.
        {[labels](Scene& s) -> GameObject& {
           return Popup(s, labels, "PlusCoin", "popup_coin", {1.2f, 0.8f}, {"+1", {0.26f, 0.02f}, 44, Style::kNavy});
         },
         Tuning::kPoolPlusCoins},
        {[labels](Scene& s) -> GameObject& {
           return Popup(s, labels, "PlusOne", "popup_plus1", {1.1f, 1.1f}, {"+1", {0, 0.02f}, 50, Style::kAccent});
         },
         Tuning::kPoolPlusOnes},
        {[labels](Scene& s) -> GameObject& {
           // Larger than "PlusOne" in both backdrop (1.3 against 1.1) and font (58 against 50), so
           // two points stand out from one.
           return Popup(s, labels, "PlusTwo", "popup_plus2", {1.3f, 1.3f}, {"+2", {0, 0.02f}, 58, Style::kGoldDark});
         },
         Tuning::kPoolPlusTwos},
    };
  });
  obj.AddComponentWith<RandomSprite>([](RandomSprite& r) {
    // The coral pellet is also the sprite BulletPrefab starts with, so it belongs to the set.
    r.pellets = {Sprite::Get("pellet_coral"), Sprite::Get("pellet_brass"), Sprite::Get("pellet_mint"),
                 Sprite::Get("pellet_blue")};
  });
}
