// The five pickups and PickupSpawner: a coin, the clip refill, the enlarged net,
// unlimited bullets and the clock. Each grows in ("CoinIn"), pulses ("CoinPulse") and shrinks
// out ("CoinOut", which hides it: an expired pickup stays switched on). Taking a power-up
// leaves a "collected" effect where it was: its icon swells and fades with the power-up's word
// over it and a ring of sparkles.
#include "blast/pickup_spawner.h"
#include "flow/object_destroy.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "scene/burst_on_enable.h"
#include "scene/style.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"
#include "scene/world/world.h"
#include "scene/world_label.h"

namespace {

using Interp = AnimationCurve::Interpolation;

constexpr int kPickupOrder = 7;  // under the ball, over the back rim
// Above the pool's particle bursts (20 and 21) and the confetti (22), but below the score pop-ups
// (30), so a pop-up stays readable where the two overlap.
constexpr int kCollectedOrder = 25;

// Keeps the word of a collected effect inside the screen: a power-up taken by a wall shows its
// word a little towards the middle.
class WordOnScreen : public Component {
 public:
  Transform* word = nullptr;
  float limit = 0;  // the word's centre stays within +-limit (world x)
  // Runs every frame, because the effect is built once and may be shown at a different place each
  // time. Only x is written here: the word's height belongs to the "Collected" clip.
  void Update() override {
    if (!word) return;
    const float x = transform().position().x;
    // The offset is local to the effect, whose root is neither scaled nor turned here. With a
    // limit of 3, an effect at x = 4 gives 3 - 4 = -1, which puts the word at world x 3; at x = 2
    // the offset is 0.
    word->localPosition.x = Mathf::Clamp(x, -limit, limit) - x;
  }
};

// Pointers to one pickup's object and components, held just long enough for BuildPickups to wire
// them into the spawner. The struct owns none of them.
struct PickupBuild {
  GameObject* obj = nullptr;
  Animation* anim = nullptr;
  Collider2D* collider = nullptr;
  SpriteRenderer* renderer = nullptr;
};

// The tag doubles as the object's name. The clips animate this root itself rather than a child, so
// the trigger grows and shrinks together with the picture.
PickupBuild Pickup(GameObject& holder, const char* tag, const char* sprite) {
  PickupBuild p;
  GameObject& o = holder.scene().CreateGameObject(tag, &holder);
  o.tag = tag;
  // Zero size matches the first key of "CoinIn", so the pickup does not flash at full size before
  // that clip takes hold.
  o.transform().localScale = {0, 0, 1};
  p.obj = &o;
  p.renderer = &o.AddComponent<SpriteRenderer>();
  p.renderer->sprite = Sprite::Get(sprite);
  p.renderer->size = {Tuning::kPickupSize, Tuning::kPickupSize};
  p.renderer->sortingOrder = kPickupOrder;
  CircleCollider2D& c = o.AddComponent<CircleCollider2D>();
  c.radius = Tuning::kPickupRadius;
  // A trigger reports the touch without deflecting whatever flies through it.
  c.isTrigger = true;
  p.collider = &c;
  p.anim = &o.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    AnimationClip in("CoinIn");
    // Overshoots to 1.18, then settles at exactly 1, the scale at which "CoinPulse" begins, so
    // there is no jump between the two clips.
    in.Add("", Prop::Scale, {{0, 0}, {0.2f, 1.18f}, {0.32f, 1}}, Interp::Smooth);
    a.AddClip(std::move(in));
    AnimationClip pulse("CoinPulse");  // restarted by the spawner whenever it ends
    pulse.Add("", Prop::Scale, {{0, 1}, {0.35f, 1.1f}, {0.7f, 1}}, Interp::Smooth);
    // Tilt and scale both end the 0.7 s on their starting values, which lets the pulse be
    // restarted without a visible seam.
    pulse.Add("", Prop::AngleZ, {{0, 0}, {0.175f, 6}, {0.525f, -6}, {0.7f, 0}}, Interp::Smooth);
    a.AddClip(std::move(pulse));
    AnimationClip out("CoinOut");
    out.Add("", Prop::Scale, {{0, 1}, {0.08f, 1.12f}, {0.25f, 0}}, Interp::Smooth);
    // A single key levels the pickup at once. A pulse cut short at 0.175 s would otherwise leave
    // it tilted by 6 degrees while it shrinks.
    out.Add("", Prop::AngleZ, {{0, 0}});
    a.AddClip(std::move(out));
  });
  o.SetActive(false);
  return p;
}

// Where a power-up was taken: the icon swells and fades, sparkles ring out, the word rises.
GameObject& Collected(SceneBuild& b, const char* name, const char* sprite, const char* term, const char* word,
                      Color wordColor) {
  GameObject& o = b.scene.CreateGameObject(name);
  // Switched off before the components go on, so the sparkles, the self-playing clip and the
  // lifetime timer wait until the effect is shown.
  o.SetActive(false);
  GameObject& ghost = b.scene.CreateGameObject("Ghost", &o);
  SpriteRenderer& look = ghost.AddComponent<SpriteRenderer>();
  look.sprite = Sprite::Get(sprite);
  look.size = {Tuning::kPickupSize, Tuning::kPickupSize};
  look.sortingOrder = kCollectedOrder;

  GameObject& wordObj = b.scene.CreateGameObject("Word", &o);
  SpriteRenderer& anchor = wordObj.AddComponent<SpriteRenderer>();  // no sprite: the label's anchor
  // Without a labels canvas the effect is still complete apart from its word: the icon and the
  // sparkles do not depend on the label.
  if (b.labelsCanvas) {
    Text& label = Ui::Label(*b.labelsCanvas, std::string(name) + "Label", word, {0, 0}, {700, 90}, 56, wordColor,
                            Text::Face::Display);
    label.GetComponent<RectTransform>()->Anchor({0, 0});
    Outline& outline = label.gameObject().AddComponent<Outline>();
    outline.effectColor = Style::kNavy;
    outline.effectDistance = {Style::kTextOutline, -Style::kTextOutline};
    Ui::LocalizeLabel(label, Ui::Term{term});
    // The label sits on the canvas, not under the effect, so switching the effect off above did
    // not cover it.
    label.gameObject().SetActive(false);
    o.AddComponentWith<WorldLabel>([&](WorldLabel& w) {
      w.label = &label;
      w.follow = &anchor;
    });
  }

  // The narrow speed range (3 to 4.5) and the lack of gravity keep the sparkles at a similar
  // distance from the centre, so they read as a ring; the drag slows them as it widens.
  ParticleSystem& ring = o.AddComponent<ParticleSystem>();
  ring.sprite = Sprite::Get("particle_sparkle");
  ring.count = 16;
  ring.speedMin = 3;
  ring.speedMax = 4.5f;
  ring.sizeMin = 0.18f;
  ring.sizeMax = 0.32f;
  ring.lifetimeMin = 0.35f;
  ring.lifetimeMax = 0.55f;
  ring.gravity = {0, 0};
  ring.drag = 3;
  ring.endSizeFactor = 0.3f;
  ring.startColors = {Style::kGold, Style::kWhite, wordColor};
  ring.sortingOrder = kCollectedOrder;
  o.AddComponentWith<BurstOnEnable>([&](BurstOnEnable& e) { e.bursts = {&ring}; });

  // One lifetime drives both the clip and ObjectDestroy, so the word reaches alpha 0 just as the
  // object goes off.
  const float t = Tuning::kCollectedLifetime;
  o.AddComponentWith<Animation>([t](Animation& a) {
    a.playAutomatically = true;  // each time it is shown
    AnimationClip c("Collected");
    // The icon is gone after 35% of the lifetime and leaves the rest to the word. With a lifetime
    // of 1 s it fades out by 0.35 s, while the word stays opaque until 0.7 s.
    c.Add("Ghost", Prop::Scale, {{0, 1}, {t * 0.35f, 1.9f}}, Interp::Smooth);
    c.Add("Ghost", Prop::ColorA, {{0, 0.9f}, {t * 0.35f, 0}});
    // These pop times are fixed seconds, not shares of the lifetime, so a lifetime near 0.22 s
    // would leave no time to read the word.
    c.Add("Word", Prop::Scale, {{0, 0}, {0.12f, 1.15f}, {0.22f, 1}}, Interp::Smooth);
    c.Add("Word", Prop::PositionY, {{0, 0.7f}, {t, 1.6f}}, Interp::Smooth);
    c.Add("Word", Prop::ColorA, {{0, 1}, {t * 0.7f, 1}, {t, 0}});
    a.AddClip(std::move(c));
  });
  o.AddComponentWith<WordOnScreen>([&](WordOnScreen& w) {
    w.word = &wordObj.transform();
    w.limit = Tuning::kCollectedWordLimit;
  });
  o.AddComponentWith<ObjectDestroy>([t](ObjectDestroy& d) { d.Wait = t; });
  return o;
}

}  // namespace

// Call it after BuildNets, since the spawner is given both nets' transforms. The returned effects
// are still switched off; the coin has none.
PickupEffects BuildPickups(SceneBuild& b, const NetParts& nets) {
  GameObject& holder = b.scene.CreateGameObject("Pickups");
  PickupBuild coin = Pickup(holder, "Coin", "pickup_coin");
  PickupBuild reload = Pickup(holder, "Reload", "pickup_clip");
  PickupBuild scale = Pickup(holder, "ScalePowerUp", "pickup_big_net");
  PickupBuild unlimited = Pickup(holder, "Unlimited", "pickup_unlimited");
  PickupBuild clock = Pickup(holder, "Clock", "pickup_clock");

  holder.AddComponentWith<PickupSpawner>([&](PickupSpawner& s) {
    s.minSpawnWait = Tuning::kMinSpawnWait;
    s.maxSpawnWait = Tuning::kMaxSpawnWait;
    s.lifetime = Tuning::kPickupLifetime;
    s.warningTime = Tuning::kPickupWarningTime;
    s.flashWait = Tuning::kPickupFlashWait;
    s.xOffset = Tuning::kPickupXOffset;
    s.yOffset = Tuning::kPickupYOffset;
    s.netOffset = Tuning::kPickupNetOffset;
    s.netTransform = nets.netTransform;
    s.easyNetTransform = nets.easyNetTransform;
    s.coinAnim = coin.anim, s.coinObj = coin.obj, s.coinCollider = coin.collider, s.coinRenderer = coin.renderer;
    s.reloadAnim = reload.anim, s.reloadObj = reload.obj, s.reloadCollider = reload.collider;
    s.reloadRenderer = reload.renderer;
    s.scaleAnim = scale.anim, s.scaleObj = scale.obj, s.scaleCollider = scale.collider,
    s.scaleRenderer = scale.renderer;
    s.unlimitedAnim = unlimited.anim, s.unlimitedObj = unlimited.obj, s.unlimitedCollider = unlimited.collider;
    s.unlimitedRenderer = unlimited.renderer;
    s.clockAnim = clock.anim, s.clockObj = clock.obj, s.clockCollider = clock.collider,
    s.clockRenderer = clock.renderer;
    // The four power-ups each have a cooldown of their own; the coin has no timer.
    s.reloadTimerLength = Tuning::kReloadCoolDown;
    s.scaleTimerLength = Tuning::kScaleCoolDown;
    s.unlimitedTimerLength = Tuning::kUnlimitedCoolDown;
    s.clockTimerLength = Tuning::kClockCoolDown;
  });

  PickupEffects e;
  e.reloadCollected = &Collected(b, "ReloadCollected", "pickup_clip", "Pickup/Reload", "RELOAD!", Style::kGold);
  // The colour passed here tints the word and is also one of the three colours of the sparkle
  // ring.
  e.scaleCollected = &Collected(b, "ScaleCollected", "pickup_big_net", "Pickup/BigNet", "BIG NET!", Style::kDotGreen);
  e.unlimitedCollected =
      &Collected(b, "UnlimitedCollected", "pickup_unlimited", "Pickup/Unlimited", "UNLIMITED AMMO!", Style::kAccent);
  e.clockCollected = &Collected(b, "ClockCollected", "pickup_clock", "Pickup/Freeze", "TIME FREEZE!", Style::kDotBlue);
  return e;
}
