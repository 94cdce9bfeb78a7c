// The world's celebration effects: the confetti that Score bursts on every fifth point. One
// particle system per confetti shape (the shapes come in their own colours), the first one
// leading: the others burst with it.
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/scene.h"
#include "scene/tuning.h"
#include "scene/world/world.h"

namespace {

// Plays the followers in the frame the leader bursts (its particle count jumps up; between
// bursts it only falls as particles die).
class ConfettiChain : public Component {
 public:
  ParticleSystem* leader = nullptr;
  std::vector<ParticleSystem*> followers;

  void LateUpdate() override {
    if (!leader) return;
    const size_t count = leader->particles().size();
    if (count > lastCount_)
      for (ParticleSystem* p : followers) p->Play();
    lastCount_ = count;
  }

 private:
  size_t lastCount_ = 0;
};

ParticleSystem& Shape(GameObject& obj, const char* sprite, Vector2 sizeRange) {
  ParticleSystem& p = obj.AddComponent<ParticleSystem>();
  p.sprite = Sprite::Get(sprite);
  p.count = Tuning::kConfettiPerShape;
  p.direction = 90;
  p.spread = 150;
  p.speedMin = 6;
  p.speedMax = 12;
  p.sizeMin = sizeRange.x;
  p.sizeMax = sizeRange.y;
  p.lifetimeMin = 1.3f;
  p.lifetimeMax = 2.0f;
  p.gravity = {0, -9};
  p.drag = 1.6f;
  p.spinMin = -420;
  p.spinMax = 420;
  p.colorOverLife = {Color::white(), Color::white(), Color(1, 1, 1, 0)};
  p.sortingOrder = 22;
  return p;
}

}  // namespace

ParticleSystem& BuildConfetti(SceneBuild& b, bool overUI) {
  GameObject& obj = b.scene.CreateGameObject("Confetti");
  obj.transform().localPosition = Tuning::kConfettiOrigin;
  ParticleSystem& leader = Shape(obj, "confetti_rect", {0.2f, 0.28f});
  std::vector<ParticleSystem*> followers = {
      &Shape(obj, "confetti_circle", {0.16f, 0.22f}), &Shape(obj, "confetti_squiggle", {0.28f, 0.36f}),
      &Shape(obj, "confetti_triangle", {0.2f, 0.26f}), &Shape(obj, "confetti_star", {0.22f, 0.28f})};
  for (ParticleSystem* p : followers) p->drawOverUI = overUI;
  leader.drawOverUI = overUI;
  obj.AddComponentWith<ConfettiChain>([&](ConfettiChain& c) {
    c.leader = &leader;
    c.followers = followers;
  });
  return leader;
}
