/*
 * Runs one flight of a pooled bullet. Enabling clears the hit count and applies the impulse along
 * the current right axis, so the bullet must be placed and turned before it is switched on. The
 * shadow is shown and hidden together with it.
 */
#include "blast/bullet.h"

#include "blast/detach_shadow.h"
#include "blast/random_sprite.h"
#include "blast/shadow.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/sprite_renderer.h"

void Bullet::Awake() {
  rb = GetComponent<Rigidbody2D>();
  thisRenderer = GetComponent<SpriteRenderer>();
}

void Bullet::OnEnable() {
  // The shadow is a scene value, set after Awake: detaching it is done here, the first time.
  DetachShadow(shadow, shadowDetached_);
  if (!rb) rb = GetComponent<Rigidbody2D>();
  if (!thisRenderer) thisRenderer = GetComponent<SpriteRenderer>();
  if (thisRenderer && RandomSprite::instance) thisRenderer->sprite = RandomSprite::instance->GetRandomPellet();
  collisionCount = 0;
  if (rb) rb->AddForce(Vector2(transform().right()) * force, ForceMode2D::Impulse);
  if (shadow) shadow->gameObject().SetActive(true);
}

void Bullet::OnDisable() {
  if (shadow) shadow->gameObject().SetActive(false);
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  if (!collision.gameObject->CompareTag("Border") && !collision.gameObject->CompareTag("Floor")) return;
  // With maxCollisionCount 3, two hits are only counted and the third ends the flight; hits on
  // other tags are ignored.
  if (++collisionCount >= maxCollisionCount) gameObject().SetActive(false);
}

void Bullet::OnBecameInvisible() { gameObject().SetActive(false); }
