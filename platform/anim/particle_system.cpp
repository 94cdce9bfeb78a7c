/*
 * Emits bursts of particles and simulates them until they expire. Play appends a burst, Update
 * ages, moves and restyles the live particles, and stopping or disabling drops them all. Each
 * particle copies its origin at birth, so moving the object later does not shift it here. Systems
 * join a shared list in Awake and leave it on destruction.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace {
std::vector<ParticleSystem*>& systems() {
  static std::vector<ParticleSystem*> all;
  return all;
}

// The colour at t in 0..1 of evenly spaced keys.
Color ColorAt(const std::vector<Color>& keys, float t) {
  if (keys.empty()) return Color::white();
  if (keys.size() == 1) return keys.front();
  // Three keys at t = 0.75 give x = 1.5, so i is 1 and the result lies halfway between the second
  // and third keys.
  const float x = Mathf::Clamp01(t) * static_cast<float>(keys.size() - 1);
  // At t = 1, x equals the last index; the cap keeps keys[i + 1] in range and the blend factor
  // becomes 1.
  const size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
  return Color::Lerp(keys[i], keys[i + 1], x - static_cast<float>(i));
}
}  // namespace

void ParticleSystem::Awake() {
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  systems().push_back(this);
}

// Erasing by value does nothing if Awake never ran and the system was never listed.
ParticleSystem::~ParticleSystem() { std::erase(systems(), this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return systems(); }

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  const size_t capacity = static_cast<size_t>(std::max(0, maxParticles));
  if (particles_.capacity() < capacity) particles_.reserve(capacity);  // maxParticles raised after Awake
  // Goes negative if maxParticles was lowered below the live number; n is then negative too and
  // nothing is emitted.
  const int room = static_cast<int>(capacity) - static_cast<int>(particles_.size());
  const int n = std::min(count, room);
  const Vector2 origin = transform().position();
  const float baseAngle = transform().angle() + direction;
  const Color birthColor = ColorAt(colorOverLife, 0);
  // The draws for one particle come in a fixed order, so that a seed replays the same burst.
  for (int i = 0; i < n; ++i) {
    Particle p;
    // spread is the full width of the cone in degrees: 30 gives up to 15 on either side of the
    // base angle.
    const float angle = (baseAngle + Random::Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
    const float speed = Random::Range(speedMin, speedMax);
    p.position = origin;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = Random::Range(lifetimeMin, lifetimeMax);
    p.startSize = p.size = Random::Range(sizeMin, sizeMax);
    p.angularVelocity = Random::Range(spinMin, spinMax);
    // Without start colours no number is drawn, so filling the list changes the later draws for
    // the same seed.
    if (!startColors.empty()) p.tint = startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(startColors.size())))];
    p.color = p.tint * birthColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
  const float dt = useScaledTime ? Time::deltaTime : Time::unscaledDeltaTime;
  if (dt <= 0 || particles_.empty()) return;
  // The floor keeps strong drag from reversing the motion: drag 5 over 0.3 s would give -0.5, and
  // the particle stops instead.
  const float keep = std::max(0.0f, 1 - drag * dt);
  // The index moves on only past survivors, so a particle swapped into a freed slot still gets its
  // update in this frame.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime - 1e-6f) {
      p = particles_.back();  // swap-remove: order does not matter
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    p.color = p.tint * ColorAt(colorOverLife, life);
    p.size = p.startSize * Mathf::LerpUnclamped(1, endSizeFactor, life);
    ++i;
  }
}
