#include "blast/bullet_shell.h"

#include "blast/detach_shadow.h"
#include "blast/shadow.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody_2d.h"

void BulletShell::Awake() { shellRB = GetComponent<Rigidbody2D>(); }

void BulletShell::OnEnable() {
  DetachShadow(shadow, shadowDetached_);
  if (!shellRB) shellRB = GetComponent<Rigidbody2D>();
  if (shellRB) {
    shellRB->AddForce(Vector2(transform().up()) * Random::Range(10.0f, 15.0f), ForceMode2D::Impulse);
    shellRB->AddTorque(static_cast<float>(Random::Range(50, 100)), ForceMode2D::Impulse);
  }
  if (shadow) shadow->gameObject().SetActive(true);
}

void BulletShell::OnDisable() {
  // Nothing in the game destroys a shell's shadow (the pool never destroys), so it still exists.
  if (shadow) shadow->gameObject().SetActive(false);
}
