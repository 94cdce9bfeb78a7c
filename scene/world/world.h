// The builders of the world: camera, play-area borders, the Blast ball, the nets, the pickups,
// the effects and the object pool.
#pragma once

#include <vector>

#include "scene/scene_build.h"

class ParticleSystem;

// What the ball's contacts are wired to, from the nets (BuildNets).
struct NetParts {
  Animation* netAnim = nullptr;             // hard-mode net, normal form: "NetSquish", "NetHit"
  Animation* powerUpNetAnim = nullptr;      // its power-up form
  Animation* easyNetAnim = nullptr;         // easy net, normal form
  Animation* powerUpEasyNetAnim = nullptr;  // its power-up form
  Transform* pointsSpawnPos = nullptr;      // score pop-ups of each net
  Transform* easyPointsSpawnPos = nullptr;
  Transform* netTransform = nullptr;  // the nets themselves
  Transform* easyNetTransform = nullptr;
  Transform* rewardSpawnPointsParent = nullptr;  // the combo reward's arc, moved onto the net
  std::vector<Transform*> rewardSpawnPoints;
};

// The effects shown where a power-up was taken (BuildPickups).
struct PickupEffects {
  GameObject* reloadCollected = nullptr;
  GameObject* scaleCollected = nullptr;
  GameObject* unlimitedCollected = nullptr;
  GameObject* clockCollected = nullptr;
};

// The camera rig (dips) with the main camera (shakes) and the background sprite behind it all.
void BuildCamera(SceneBuild& b);
// The four borders, fitted to the screen by SetBorders (tags "Border" and "Floor").
void BuildBorders(SceneBuild& b);
// The Blast ball (switched off until a game starts) and its shadow.
void BuildBlastBall(SceneBuild& b);
// The hard-mode and the easy net with their power-up forms, and NetSpawner (after the camera).
// Fills b.net and b.easyNet.
NetParts BuildNets(SceneBuild& b);
// The five pickups and PickupSpawner (after the camera and the nets).
PickupEffects BuildPickups(SceneBuild& b, const NetParts& nets);
// BallCollision on the Blast ball, wired to the nets and the pickups' effects (after both).
void BuildBallContacts(SceneBuild& b, const NetParts& nets, const PickupEffects& effects);
// Confetti (the system returned plays; the other shapes follow): every fifth point, a bought
// skin. `overUI` draws it over the canvases.
ParticleSystem& BuildConfetti(SceneBuild& b, bool overUI = false);
// The pool of bullets, shells, bursts and pop-ups, and the bullets' looks.
void BuildPool(SceneBuild& b);
// Target mode: the sight, the Target ball with its shadow and the drag hints. After GameManager
// (it wires GameManager's Target fields) and after BuildBallContacts (the Target ball shares the
// Blast ball's nets, effects and sounds).
void BuildTarget(SceneBuild& b);
