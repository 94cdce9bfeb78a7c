// The target of Target mode: a floating gun sight that the player drags around the screen and
// that kicks the ball on its own whenever the ball is inside its trigger area, at most once per
// timeBetweenShots. It also takes the pickups in this mode.
//
// Steering is relative: while at least one finger (or the held mouse) is down, the target moves
// by the first finger's movement since the last frame (pixels) x speed x frame time, whatever
// the finger's place on the screen. After every frame's updates it is kept inside
// [-xBounds, xBounds] x [-yBounds, yBounds]: the screen's side edges, and yOffset below the top
// (and as far above the bottom). The first touch of a game or tutorial releases the ball
// (TargetModeBallCollision::EnableBall), fades the drag hint and, in a timer-mode game, starts
// the clock.
//
// The kick: with T the target and B the ball, the impulse thrust x normalised (B.x - T.x, 2)
// acts at (T.x, B.y - 2), so it always pushes upwards, the more sideways the farther the ball is
// from the target's vertical line; an impulse torque of +torqueThrust when T.x < B.x, else
// -torqueThrust, spins the ball. Without timer mode a kick needs a bullet; in the Game state it
// uses one (not while unlimited bullets run; never in the tutorial).
//
// Scene contract: on the target object, after its Rigidbody2D and its trigger collider, with
// yOffset set before the component wakes up (AddComponentWith) and the main camera made before
// it. The body should be dynamic with gravity scale 0: Box2D reports no contacts between two
// bodies that are not dynamic, and the pickups have no body of their own. The ball's object is
// tagged "Ball". targetAnim has a default clip (the shot) and the clips "TargetIn" and
// "TargetOut". The pool holds "ShootParticles", "Shell", "PickupSpark" and "PlusCoin".
//
// Timed sequence on this component: "FadeTutorialHand".
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Animation;
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Rigidbody2D;
class SimpleLoopUI;
class Transform;

class TargetController : public Component {
 public:
  static inline TargetController* instance = nullptr;

  Transform* targetTransform = nullptr;  // scene: the target (this component's object)
  float speed;                           // scene: drag factor; dx pixels move the target dx x speed x frame time
  Rigidbody2D* ballRB = nullptr;         // scene: the Target ball's body
  float thrust;                          // scene: kick impulse magnitude
  float torqueThrust;                    // scene: spin impulse given with each kick
  Animation* targetAnim = nullptr;       // scene: default clip on each shot, "TargetIn", "TargetOut"
  AudioSource* source = nullptr;         // scene: plays gunShot
  const AudioClip* gunShot = nullptr;    // scene
  bool canMove = false;                  // follows the finger, and the shot cool-down runs; also set by Score
  bool canShoot = false;                 // may fire; also set by Score and cleared by the tutorial's basket
  Rigidbody2D* targetRB = nullptr;       // the target's own body, taken at creation
  float xBounds = 0;                     // |x| limit: the screen's side edge
  float yBounds = 0;                     // |y| limit: yOffset below the screen's top edge
  float yOffset;                         // scene: margin from the screen's top edge
  Image* tutorialHand = nullptr;         // scene: drag hint of the game screen
  RectTransform* tutorialHandTransform = nullptr;
  Image* tutorialHand_2 = nullptr;  // scene: drag hint of the tutorial screen
  RectTransform* tutorialHandTransform_2 = nullptr;
  Color fadeColour;                        // white with alpha 0, set at creation
  SimpleLoopUI* tutorialLoop = nullptr;    // scene: moves the game screen's hand
  SimpleLoopUI* tutorialLoop_2 = nullptr;  // scene: moves the tutorial screen's hand
  // The player has touched the screen since the game or tutorial began; cleared by the game flow.
  bool hasTouched = false;
  Vector2 ballStartPos;                   // where the game flow hangs the ball before a game: (0, screen top + 2)
  float shootTimer = 0;                   // seconds since the last shot
  float timeBetweenShots;                 // scene: least time between two shots
  AudioSource* powerUpSource = nullptr;   // scene: the pickup sounds
  const AudioClip* reload = nullptr;      // scene
  const AudioClip* bite = nullptr;        // scene: the scale pickup
  const AudioClip* clock = nullptr;       // scene
  const AudioClip* bigReload = nullptr;   // scene: the unlimited-bullets pickup
  GameObject* reloadCollected = nullptr;  // scene: effects shown where a pickup was taken
  GameObject* scaleCollected = nullptr;
  GameObject* unlimitedCollected = nullptr;
  GameObject* clockCollected = nullptr;
  EndOfFrame frameWait;  // one reusable end-of-frame wait

  void Awake() override;
  ~TargetController() override;
  void Start() override;
  // Steering, the first touch and the shot cool-down, while canMove.
  void Update() override;
  // Keeps the target inside the bounds.
  void LateUpdate() override;
  // The kick, on every physics step in which the ball is inside the trigger area.
  void OnTriggerStay2D(Collider2D& other) override;
  // The pickups.
  void OnTriggerEnter2D(Collider2D& other) override;

  // Start of a Target game or tutorial, the in-game replay, a basket in overtime: the body takes
  // part in physics, the target may move and shoot, "TargetIn" plays.
  void EnableTarget();
  // The clip or the clock ran out: the body leaves physics, no moving, no shooting (the
  // cool-down stands still), "TargetOut" plays.
  void DisableTarget();
  // Shows the drag hint of the current screen (the game screen's in the Game state, else the
  // tutorial's): the next hand picture, scale 0.4, opaque, its looping motion on.
  void EnableTutorialHand();
  // After 1 s, fades the current screen's hand out (its motion stops once the alpha is at most
  // 0.1); ends when the hand is fully transparent.
  Sequence FadeTutorialHand();

  // xBounds, yBounds and ballStartPos from the screen's top right corner through the main
  // camera (at creation; again before the first frame if there was no camera then).
  void InitialiseBounds();

 private:
  Transform& Target() const;
  void FirstTouch();
  void Fire(Rigidbody2D& ball);
  void Pickup(GameObject& pickup);

  bool boundsTaken_ = false;
};
