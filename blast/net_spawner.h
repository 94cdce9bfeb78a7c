// The net (the bucket) of both game modes: where it stands, how it leaves after a basket and
// comes back elsewhere, which of its colliders are live, and the enlarged power-up net with its
// time limit and warning flashes.
//
// There are two nets: the hard-mode net (hard mode on) and the easy net (otherwise, and in both
// tutorials), "the mode's net". Each has a normal and a power-up form with colliders of its own;
// "the current form" is the power-up one while powerUpActive. The nets' animations have the clips
// "NetIn" (entry, played at the new place) and "NetOut" (exit).
//
// Placement area: x in [-xBounds, xBounds], y in [-4.5, yBounds]; the bounds come from the
// screen's top right corner through the main camera, less the margins, before the first frame
// and whenever InitialiseBounds is called (the hard-mode switch).
//
// Scene contract: on an object that is active from the start, so that the bounds and the flash
// wait, both made from scene values, exist before the first game.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Animation;
class AudioClip;
class AudioSource;
class Collider2D;
class SpriteRenderer;
class Transform;

class NetSpawner : public Component {
 public:
  static inline NetSpawner* instance = nullptr;
  static constexpr float kBottomLimit = -4.5f;  // fixed, not derived from the screen

  Animation* netAnim = nullptr;                  // scene: hard-mode net
  std::vector<Collider2D*> netColliders;         // scene: its normal form
  std::vector<Collider2D*> powerUpNetColliders;  // scene: its power-up form
  Transform* netTransform = nullptr;             // scene
  Animation* easyNetAnim = nullptr;              // scene: easy net
  std::vector<Collider2D*> easyNetColliders;
  std::vector<Collider2D*> powerUpEasyNetColliders;
  Transform* easyNetTransform = nullptr;
  float xBounds = 0;           // half-width of the placement area
  float yBounds = 0;           // top of the placement area
  float xOffset;               // scene: right margin of the hard-mode net
  float yOffset;               // scene: top margin
  float bigNet_xOffset;        // scene: right margin of the easy net
  float newNetWaitTime = 0;    // seconds the net stays away; written by others
  float pickupOffset;          // scene: least distance on each axis to a pickup
  bool powerUpActive = false;  // the power-up form is up
  float powerUpTimer = 0;      // seconds since it went up
  float powerUpLength;         // scene
  float powerUpWarningTime;    // scene: when the flashes start
  bool isWarning = false;      // the flashes have started
  float flashWait;             // scene: half-period of the flash
  Wait wait{0};                // flashWait seconds, made before the first frame
  Wait disableNetWait{0.575f};
  Wait timerWait{0.15f};
  GameObject* defaultNet = nullptr;                     // scene: hard-mode net, normal form
  GameObject* powerUpDefaultNet = nullptr;              // scene: its power-up form
  SpriteRenderer* powerUpDefaultNetRenderer = nullptr;  // scene
  GameObject* easyNet = nullptr;
  GameObject* powerUpEasyNet = nullptr;
  SpriteRenderer* powerUpEasyNetRenderer = nullptr;
  AudioSource* source = nullptr;      // scene: plays whoosh
  const AudioClip* whoosh = nullptr;  // scene

  void Awake() override;
  ~NetSpawner() override;
  void Start() override;
  // The power-up net's clock: flashes from powerUpWarningTime, back to normal at powerUpLength.
  void Update() override;

  // Recomputes xBounds and yBounds (the hard-mode setting chooses the right margin).
  void InitialiseBounds();
  // A place for the net that keeps pickupOffset from the pickup on the field, per axis, where
  // there is room (0 on an axis without room); anywhere in the area when no pickup is out.
  Vector3 GetNewPosition() const;

  // Timed sequences, started on this component by the basket (DisableNet) and the game set-up
  // (EnableNet): the net leaves and comes back after newNetWaitTime at a new place; in timer mode
  // the clock runs again 0.15 s after that, once the player has fired.
  Sequence DisableNet();
  Sequence EnableNet();
  // "FlashNet": blinks the power-up form until stopped.
  Sequence FlashNet();

  // End of a game: colliders off, the net leaves until the next EnableNet.
  void DestroyNet();
  // Toggles between the normal and the power-up form (the scale pickup).
  void SwapPowerUpNet();
  // Back to the normal form if the power-up form is up.
  void StopPowerUp();
  // Shows the normal form of the mode's net (powerUpActive untouched).
  void ResetNet();
  void EnableNetColliders();
  void DisableNetColliders();

  // Automation: the mode's net and its position.
  Transform* ModeNetTransform() const;
  Vector3 NetPosition() const;

 private:
  Animation* ModeNetAnim() const;
  SpriteRenderer* PowerUpRenderer() const;
  const std::vector<Collider2D*>& CurrentColliders() const;
  void SetColliders(bool on);
  void PlayWhoosh(float pitch);
};
