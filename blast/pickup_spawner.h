// One pickup at a time on the play field, in both game modes: a coin or a power-up (reload,
// scale, unlimited bullets, clock). A pickup grows in ("CoinIn"), pulses ("CoinPulse") from
// 0.2 s, blinks from warningTime and shrinks out ("CoinOut") at lifetime unless the ball or the
// target takes it first; then a random pause passes before the next. The kind is drawn with a
// cool-down per power-up; at least half of all pickups are coins. Taking a pickup is the taker's
// business (BallCollision, TargetController): this component only places, times and clears.
//
// Scene contract: each pickup object carries its tag ("Coin", "Reload", "ScalePowerUp",
// "Unlimited", "Clock"), a trigger collider, a SpriteRenderer and an Animation with the three
// clips; "CoinOut" must hide the pickup, since an expired pickup is not switched off. The spawner
// sits on an object that is active from the start: its bounds and blink wait, made from scene
// values, are made before its first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Animation;
class Collider2D;
class SpriteRenderer;
class Transform;

class PickupSpawner : public Component {
 public:
  static inline PickupSpawner* instance = nullptr;
  static constexpr float kBottomLimit = -5.0f;  // fixed, not derived from the screen

  enum class Kind { Coin, Reload, Scale, Unlimited, Clock };

  float spawnWait = 0;      // pause before the next pickup; drawn at each reset
  float minSpawnWait;       // scene
  float maxSpawnWait;       // scene
  float spawnTimer = 0;     // seconds waited so far
  bool isWarning = false;   // the current pickup blinks
  bool canStart = false;    // the spawner runs; set by the game set-up
  float lifetimeTimer = 0;  // age of the current pickup
  float lifetime;           // scene: an untaken pickup vanishes
  float warningTime;        // scene: it starts blinking
  float flashWait;          // scene: blink half-period
  float xBounds = 0;        // placement limits, computed before the first frame
  float yBounds = 0;
  float xOffset;                       // scene: right margin
  float yOffset;                       // scene: top margin
  float netOffset;                     // scene: least distance on each axis to the net
  Wait wait{0};                        // flashWait seconds, made before the first frame
  Animation* curPickupAnim = nullptr;  // the current pickup; all empty when there is none
  GameObject* curPickupObj = nullptr;
  Collider2D* curPickupCollider = nullptr;
  SpriteRenderer* curPickupRenderer = nullptr;
  bool pickupActive = false;              // a pickup is on the field
  Transform* curNetTransform = nullptr;   // the net the last position kept away from
  Transform* netTransform = nullptr;      // scene: the hard-mode net
  Transform* easyNetTransform = nullptr;  // scene: the easy net

  // Scene: each kind's animation, object, trigger collider and renderer.
  Animation* coinAnim = nullptr;
  GameObject* coinObj = nullptr;
  Collider2D* coinCollider = nullptr;
  SpriteRenderer* coinRenderer = nullptr;
  Animation* reloadAnim = nullptr;
  GameObject* reloadObj = nullptr;
  Collider2D* reloadCollider = nullptr;
  SpriteRenderer* reloadRenderer = nullptr;
  Animation* scaleAnim = nullptr;
  GameObject* scaleObj = nullptr;
  Collider2D* scaleCollider = nullptr;
  SpriteRenderer* scaleRenderer = nullptr;
  Animation* unlimitedAnim = nullptr;
  GameObject* unlimitedObj = nullptr;
  Collider2D* unlimitedCollider = nullptr;
  SpriteRenderer* unlimitedRenderer = nullptr;
  Animation* clockAnim = nullptr;
  GameObject* clockObj = nullptr;
  Collider2D* clockCollider = nullptr;
  SpriteRenderer* clockRenderer = nullptr;

  // Cool-downs: a kind may be chosen again once its timer has reached its length (scene).
  float reloadTimer = 0;
  float reloadTimerLength;
  float scaleTimer = 0;
  float scaleTimerLength;
  float unlimitedTimer = 0;
  float unlimitedTimerLength;
  float clockTimer = 0;
  float clockTimerLength;

  void Awake() override;
  ~PickupSpawner() override;
  void Start() override;
  // While canStart: the cool-downs, the current pickup's life, or the pause and the next spawn.
  void Update() override;

  // A pickup (other than the clock) was taken, or a game starts: the current pickup stops
  // blinking and animating, and a new pause is drawn.
  void ResetPickupSpawner();
  // Forgets the current pickup.
  void ResetPickupObj();
  // End of a game: every pickup off, the spawner stopped, three cool-downs (not the clock's) at 0.
  void DisableAllPickups();

  // The kind of the next pickup: draws 0 or 1 and, on 1, the second number of the mode's rule
  // (timer mode: 0 or 1; clip: 0, 1 or 2), then applies ChooseKind.
  Kind DrawKind() const;
  // The choice rule for given draws (second is ignored when first is 0), reading the game state.
  Kind ChooseKind(int first, int second) const;
  // Puts the kind on the field: it becomes the current pickup, its cool-down restarts, and it
  // grows in at GetNewPosition.
  void SpawnPickup(Kind kind);
  // A place that keeps netOffset from the mode's net on each axis where there is room (0 on an
  // axis without room). Remembers the net in curNetTransform.
  Vector3 GetNewPosition();
  // "FlashPickup": blinks the current pickup until stopped.
  Sequence FlashPickup();

  // Automation: the pickup on the field (active, not expired), or nullptr.
  GameObject* FieldPickup() const;

 private:
  struct Slot {
    Animation* anim;
    GameObject* obj;
    Collider2D* collider;
    SpriteRenderer* renderer;
  };
  Slot SlotOf(Kind kind) const;
  float* CoolDownOf(Kind kind);
  void AdvanceCoolDowns(float dt);
  void UpdateLife(float dt);
  void Expire();
  Kind ClipRule(int first, int second) const;
  Kind TimerRule(int first, int second) const;
};
