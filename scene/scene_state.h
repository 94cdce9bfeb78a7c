// The game's answers to the automation commands: its fields of the `state` line, the summary
// of a headless run and `goto STATE`.
#pragma once

#include "scene/scene_hooks.h"

// Hooks that read the game's singletons when they are called.
SceneHooks MakeGameHooks();
