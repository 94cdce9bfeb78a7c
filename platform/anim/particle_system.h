// Bursts of sprite particles: Play() emits a burst of `count` particles from the object's
// position; each flies off with its own speed and direction, falls with gravity and fades
// through colour over its lifetime. Drawn by the renderer in world space.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/sprite.h"

struct Particle {
  Vector2 position;    // world units
  Vector2 velocity;    // world units per second
  float rotation = 0;  // degrees
  float angularVelocity = 0;
  float size = 0.2f;             // world units (width of the sprite)
  float age = 0;                 // seconds
  float lifetime = 1;            // seconds
  Color color = Color::white();  // the current colour (colour over life applied)
  Color tint = Color::white();   // the start colour that colour over life multiplies
  float startSize = 0.2f;        // size at birth; size goes to startSize * endSizeFactor
};

class ParticleSystem : public Component {
 public:
  // Settings of a burst.
  const Sprite* sprite = nullptr;  // nullptr draws a round dot
  int count = 12;
  float speedMin = 2, speedMax = 5;  // world units per second
  float direction = 90;              // degrees, 0 = +x, 90 = up (in the object's frame)
  float spread = 360;                // full cone angle in degrees around direction
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
  float sizeMin = 0.15f, sizeMax = 0.3f;
  float endSizeFactor = 1;                                              // size at the end of life relative to the start
  float spinMin = 0, spinMax = 0;                                       // degrees per second
  Vector2 gravity{0, -9.8f};                                            // world units per second squared
  float drag = 0;                                                       // velocity lost per second, as a fraction
  std::vector<Color> colorOverLife{Color::white(), Color(1, 1, 1, 0)};  // evenly spaced keys
  std::vector<Color> startColors;  // when not empty, each particle tints by one of them
  int sortingOrder = 0;
  // Drawn after the canvases instead of with the world: a celebration over a menu screen.
  bool drawOverUI = false;
  bool useScaledTime = true;

  // Emits a burst at the object's world position (directions turn with its world angle),
  // drawn from the game's Random. Nothing is emitted while the component is not active and
  // enabled.
  void Play();
  void Stop();  // removes every live particle; so does disabling the component
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int maxParticles = 256;  // capacity reserved up front; a burst beyond it is cut

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  ~ParticleSystem() override;

  // Every particle system that exists, in creation order (the renderer's draw list).
  static const std::vector<ParticleSystem*>& All();

 private:
  std::vector<Particle> particles_;
};
