// Builds the game's scene: every screen, object, component, clip, colour and tuning value, in
// the creation order the game relies on (the save store first, the screens, the world, the
// settings, then GameManager, which switches the main menu on under the splash overlay, and
// the overlays above it). The scene's systems (physics, input, audio, renderer) are the
// caller's; PlayerPrefs should be installed before.
#pragma once

#include "platform/core/scene.h"
#include "scene/scene_hooks.h"

SceneHooks BuildScene(Scene& scene);
