// The smallest Blast play field: a scene with physics (no gravity, so that only the game's
// impulses move things) and audio, the pool, the pellets and builders for the pooled objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blast/object_pooler.h"
#include "blast/random_sprite.h"
#include "flow/game_state.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/haptics.h"
#include "platform/ui/sprite.h"
#include "tests/support/play_field.h"

using test_support::EnableCounter;
using test_support::QuietClip;
using test_support::RecordingHaptics;
using test_support::TaggedPrefab;

struct BlastScene {
  BlastScene() {
    world.gravity = {0, 0};
    scene.AddSystem(&world);
    scene.AddSystem(&audio);
    Random::InitState(7);
    GameState::curGameState = GameState::States::Game;
    pellets[0].name = "pellet0";
    pellets[1].name = "pellet1";
  }
  ~BlastScene() {
    Haptics::Install(nullptr);
    GameState::curGameState = GameState::States::Main;
  }

  // The pool with one item per prefab, made at the first frame.
  ObjectPooler& Pool(std::vector<ObjectPoolItem> items) {
    GameObject& o = scene.CreateGameObject("ObjectPooler");
    ObjectPooler& pool = o.AddComponent<ObjectPooler>();
    pool.poolItems = std::move(items);
    RandomSprite& rs = o.AddComponent<RandomSprite>();
    rs.pellets = {&pellets[0], &pellets[1]};
    return pool;
  }

  LogCapture log;  // keeps the game's log lines out of the test output
  Sprite pellets[2];
  Scene scene;
  PhysicsWorld world;
  AudioSystem audio{AudioSystem::Backend::Null};
};
