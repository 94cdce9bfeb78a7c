// Prefabs: a prefab is a function that builds an object (and its children) in a scene.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

using Prefab = std::function<GameObject&(Scene&)>;

// Builds a copy of the prefab at a world position and z angle, under an optional parent.
GameObject& Instantiate(const Prefab& prefab, Vector3 position = {}, float angle = 0, Transform* parent = nullptr);
