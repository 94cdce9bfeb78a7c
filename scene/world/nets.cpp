// The two nets: the hard-mode net and the easy net, each with its normal and its
// enlarged power-up form, and the NetSpawner that places them. A net is a root that NetSpawner
// moves and scales in and out ("NetIn", "NetOut"), holding its two forms; a form draws the back
// rim behind the ball and the mesh and front rim in front of it, squishes on a basket
// ("NetSquish") and wobbles when the rim is hit ("NetHit"). Its colliders: "NetIn" just under
// the rim line, "NetOut" deep in the mesh, the "Radius" reach around it and two solid "Rim" ends.
#include <vector>

#include "blast/net_spawner.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/audio_check.h"
#include "scene/tuning.h"
#include "scene/world/world.h"

namespace {

using Interp = AnimationCurve::Interpolation;

// A net sprite set: three layers on one canvas (pixels at 200 per world unit) and the rim ends
// on it, from the canvas's top left (see the sprite catalogue).
struct NetArt {
  const char* back;
  const char* mesh;
  const char* front;
  Vector2 px;
  float rimLeftPx, rimRightPx, rimYPx;
};
constexpr NetArt kHardArt = {"net_hard_back", "net_hard_mesh", "net_hard_front", {400, 340}, 30, 370, 64};
constexpr NetArt kHardBigArt = {
    "net_hard_big_back", "net_hard_big_mesh", "net_hard_big_front", {560, 420}, 40, 520, 64};
constexpr NetArt kEasyArt = {"net_easy_back", "net_easy_mesh", "net_easy_front", {560, 420}, 30, 530, 64};
constexpr NetArt kEasyBigArt = {
    "net_easy_big_back", "net_easy_big_mesh", "net_easy_big_front", {760, 520}, 30, 730, 64};

// Sorting orders around the ball (10) and its barrel (11).
constexpr int kBackOrder = 5;
constexpr int kMeshOrder = 12;
constexpr int kFrontOrder = 13;

// Every length below is in the net's local units: world units at the rest scale.
constexpr float L(float world) { return world / Tuning::kNetRestScale; }
constexpr Vector2 L(Vector2 world) { return {L(world.x), L(world.y)}; }

GameObject& Child(GameObject& parent, const char* name, Vector2 pos, const char* tag = "Untagged") {
  GameObject& o = parent.scene().CreateGameObject(name, &parent);
  o.transform().localPosition = pos;
  o.tag = tag;
  return o;
}

SpriteRenderer& Layer(GameObject& obj, const char* sprite, Vector2 size, int order) {
  SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Get(sprite);
  r.size = size;
  r.sortingOrder = order;
  return r;
}

struct FormParts {
  GameObject* obj = nullptr;
  Animation* anim = nullptr;
  SpriteRenderer* mesh = nullptr;  // the layer that blinks while the power-up runs out
  std::vector<Collider2D*> colliders;
};

// One form of a net. The art is scaled so that its rim ends meet the rim colliders.
FormParts Form(GameObject& root, const char* name, const NetArt& art, const Tuning::NetGeometry& g, float scale) {
  FormParts f;
  GameObject& form = Child(root, name, {0, 0});
  form.transform().localScale = {scale, scale, 1};
  f.obj = &form;

  const float k = g.rimHalfWidth / ((art.rimRightPx - art.rimLeftPx) / 2);  // world units per pixel
  const Vector2 size = L(art.px * k);
  const float rimAboveCentre = (art.px.y / 2 - art.rimYPx) * k;  // on the sprite
  const float spriteY = L(Tuning::kRimHeight - rimAboveCentre);

  GameObject& look = Child(form, "Look", {0, 0});
  Layer(Child(look, "Back", {0, spriteY}), art.back, size, kBackOrder);
  // The mesh hangs from the rim line, so that a squish stretches it downwards.
  GameObject& meshPivot = Child(look, "MeshPivot", {0, L(Tuning::kRimHeight)});
  f.mesh = &Layer(Child(meshPivot, "Mesh", {0, L(-rimAboveCentre)}), art.mesh, size, kMeshOrder);
  Layer(Child(look, "Front", {0, spriteY}), art.front, size, kFrontOrder);

  auto trigger = [&](Collider2D& c) {
    c.isTrigger = true;
    f.colliders.push_back(&c);
  };
  BoxCollider2D& netIn = Child(form, "NetIn", {0, L(Tuning::kNetInY)}, "NetIn").AddComponent<BoxCollider2D>();
  netIn.size = L(g.netIn);
  trigger(netIn);
  BoxCollider2D& netOut = Child(form, "NetOut", {0, L(Tuning::kNetOutY)}, "NetOut").AddComponent<BoxCollider2D>();
  netOut.size = L(g.netOut);
  trigger(netOut);
  CircleCollider2D& reach = Child(form, "Radius", {0, 0}, "Radius").AddComponent<CircleCollider2D>();
  reach.radius = L(g.radius);
  trigger(reach);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& end =
        Child(form, side < 0 ? "RimLeft" : "RimRight", L(Vector2{side * g.rimHalfWidth, Tuning::kRimHeight}), "Rim");
    CircleCollider2D& rim = end.AddComponent<CircleCollider2D>();
    rim.radius = L(Tuning::kRimRadius);
    rim.bounciness = 0.45f;
    rim.friction = 0.2f;
    f.colliders.push_back(&rim);
  }

  f.anim = &form.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    AnimationClip squish("NetSquish");
    squish.Add("Look/MeshPivot", Prop::ScaleY, {{0, 1}, {0.08f, 1.3f}, {0.2f, 0.88f}, {0.32f, 1.05f}, {0.42f, 1}},
               Interp::Smooth);
    squish.Add("Look/MeshPivot", Prop::ScaleX, {{0, 1}, {0.08f, 0.9f}, {0.2f, 1.05f}, {0.42f, 1}}, Interp::Smooth);
    a.AddClip(std::move(squish));
    AnimationClip hit("NetHit");
    hit.Add("Look", Prop::AngleZ, {{0, 0}, {0.05f, 5}, {0.13f, -3.5f}, {0.22f, 1.5f}, {0.3f, 0}}, Interp::Smooth);
    a.AddClip(std::move(hit));
  });
  return f;
}

struct NetBuild {
  GameObject* root = nullptr;
  Animation* anim = nullptr;
  FormParts normal, big;
  Transform* points = nullptr;
};

NetBuild Net(GameObject& holder, const char* name, const NetArt& art, const NetArt& bigArt,
             const Tuning::NetGeometry& g) {
  NetBuild n;
  GameObject& root = Child(holder, name, {0, 0});
  root.transform().localScale = {0, 0, 0};  // pops in with "NetIn"
  n.root = &root;
  n.normal = Form(root, "Normal", art, g, 1);
  n.big = Form(root, "PowerUp", bigArt, g, Tuning::kPowerUpNetScale);
  n.big.obj->SetActive(false);
  n.points = &Child(root, "PointsSpawnPos", L(Tuning::kPointsAbove)).transform();
  n.anim = &root.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;  // the tutorial shows the net without its entry
    const float r = Tuning::kNetRestScale, in = Tuning::kNetInTime, out = Tuning::kNetOutTime;
    AnimationClip netIn("NetIn");
    netIn.Add("", Prop::Scale, {{0, 0}, {in * 0.6f, r * 1.12f}, {in * 0.8f, r * 0.96f}, {in, r}}, Interp::Smooth);
    a.AddClip(std::move(netIn));
    AnimationClip netOut("NetOut");
    netOut.Add("", Prop::Scale, {{0, r}, {out * 0.3f, r * 1.08f}, {out, 0}}, Interp::Smooth);
    a.AddClip(std::move(netOut));
  });
  root.SetActive(false);  // the game and the tutorials switch it on
  return n;
}

}  // namespace

NetParts BuildNets(SceneBuild& b) {
  GameObject& holder = b.scene.CreateGameObject("Nets");
  NetBuild hard = Net(holder, "HardNet", kHardArt, kHardBigArt, Tuning::kHardNet);
  NetBuild easy = Net(holder, "EasyNet", kEasyArt, kEasyBigArt, Tuning::kEasyNet);

  AudioSource& source = holder.AddComponent<AudioSource>();
  source.playOnAwake = false;
  b.sfx.push_back(&holder.AddComponent<AudioCheck>());

  holder.AddComponentWith<NetSpawner>([&](NetSpawner& s) {
    s.netAnim = hard.anim;
    s.netColliders = hard.normal.colliders;
    s.powerUpNetColliders = hard.big.colliders;
    s.netTransform = &hard.root->transform();
    s.easyNetAnim = easy.anim;
    s.easyNetColliders = easy.normal.colliders;
    s.powerUpEasyNetColliders = easy.big.colliders;
    s.easyNetTransform = &easy.root->transform();
    s.xOffset = Tuning::kNetXOffset;
    s.yOffset = Tuning::kNetYOffset;
    s.bigNet_xOffset = Tuning::kBigNetXOffset;
    s.pickupOffset = Tuning::kNetPickupOffset;
    s.powerUpLength = Tuning::kPowerUpLength;
    s.powerUpWarningTime = Tuning::kPowerUpWarningTime;
    s.flashWait = Tuning::kNetFlashWait;
    s.defaultNet = hard.normal.obj;
    s.powerUpDefaultNet = hard.big.obj;
    s.powerUpDefaultNetRenderer = hard.big.mesh;
    s.easyNet = easy.normal.obj;
    s.powerUpEasyNet = easy.big.obj;
    s.powerUpEasyNetRenderer = easy.big.mesh;
    s.source = &source;
    s.whoosh = AudioClip::Get("whoosh");
  });

  b.net = hard.root;
  b.easyNet = easy.root;
  NetParts parts;
  parts.netAnim = hard.normal.anim;
  parts.powerUpNetAnim = hard.big.anim;
  parts.easyNetAnim = easy.normal.anim;
  parts.powerUpEasyNetAnim = easy.big.anim;
  parts.pointsSpawnPos = hard.points;
  parts.easyPointsSpawnPos = easy.points;
  parts.netTransform = &hard.root->transform();
  parts.easyNetTransform = &easy.root->transform();

  // Where a combo's reward coins appear: an arc over the net (moved onto it for each reward).
  GameObject& reward = b.scene.CreateGameObject("RewardSpawnPoints");
  parts.rewardSpawnPointsParent = &reward.transform();
  for (Vector2 p : Tuning::kRewardPoints) {
    GameObject& point = b.scene.CreateGameObject("Point", &reward);
    point.transform().localPosition = p;
    parts.rewardSpawnPoints.push_back(&point.transform());
  }
  return parts;
}
