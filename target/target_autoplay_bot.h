// The autoplay bot of Target mode: steers the sight under the ball so that its kicks carry the
// ball into the net. It plays through the same entry as a player: a finger of its own on the
// input system (an InputSource), put down at the start of a game and moved by pixel steps no
// faster than a quick thumb, so TargetController's own steering, bounds, cool-down and clip
// rules apply to it as to anyone.
//
// Each frame it predicts the ball's flight for a few seconds under a set of resting places for
// the sight (the sight travels there at the thumb's speed and waits), with the kicks those
// places cause, and picks the place whose future is best: a basket soon and with few kicks;
// failing that, a kick that lifts the ball over the net; never the floor. It also counts what
// each game brings (kicks, baskets, perfect baskets, pickups) for the autoplay report.
//
// Scene contract: created after TargetController (so that it sees each frame's steering done)
// and given the input system before it is switched on; the net geometry comes from the scene.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input_source.h"

class InputSystem;

class TargetAutoplayBot : public Component {
 public:
  static inline TargetAutoplayBot* instance = nullptr;

  bool active = false;
  // A human thumb, not a machine: it drags at most this fast, makes up its mind again only
  // every planInterval seconds and then lands within aimError of the place it meant.
  float maxSpeed = 14;  // world units a second
  float planInterval = 0.15f;
  float aimError = 0.35f;         // world units, either way on each axis
  float lookAhead = 4;            // seconds of flight predicted
  float rimHalfWidth = 1.2f;      // scene: the easy net's rim ends from its centre (normal form)
  float hardRimHalfWidth = 0.9f;  // scene: the hard-mode net's
  float rimHeight = 0.5f;         // scene: the rim line above the net's centre
  float rimRadius = 0.12f;        // scene
  float powerUpScale = 1.4f;      // scene: the enlarged net
  float netRestScale = 1.55f;     // scene: a net's scale once it has come in

  struct GameStats {
    int kicks = 0;
    int baskets = 0;
    int perfectBaskets = 0;
    int pickups = 0;
  };
  GameStats stats;  // since the last ResetStats

  void Awake() override;
  ~TargetAutoplayBot() override;
  void Update() override;

  // The bot's finger goes through this input system (removed again when the bot goes).
  void SetInputSystem(InputSystem* input);
  void ResetStats();

  // The place the sight is being steered to (automation and tests).
  Vector2 goal() const { return goal_; }

  struct World;  // what the prediction needs, read from the scene once a frame

 private:
  // The bot's finger: the moves its Update scripted, handed to the input system next frame.
  class Finger : public InputSource {
   public:
    void Poll(std::vector<InputEvent>& out) override;
    std::vector<InputEvent> pending;
  };

  struct Flight {
    bool basket = false;
    bool floor = false;
    float time = 0;  // of the basket or the landing; the horizon otherwise
    int kicks = 0;
    Vector2 apex;  // highest point after the last kick; for a basket, where it goes in
  };
  // The ball's flight while the sight goes from `from` to `goal` and waits there.
  Flight Predict(const World& w, Vector2 from, Vector2 goal) const;
  static float Value(const World& w, const Flight& f);
  Vector2 Plan(const World& w) const;
  void Steer(Vector2 goal);
  void Count();
  void Lift();

  Finger finger_;
  InputSystem* input_ = nullptr;
  bool down_ = false;
  Vector2 fingerPos_;  // game-view pixels
  Vector2 goal_;
  float sincePlan_ = 1e6f;  // seconds since the goal was last chosen
  // Observations for the stats.
  int lastScore_ = 0;
  float lastShootTimer_ = 0;
  const GameObject* lastPickup_ = nullptr;
  bool lastPickupOn_ = false;
};
