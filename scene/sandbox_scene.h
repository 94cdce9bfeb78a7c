// The engine sandbox: a small interactive scene that shows every engine service working — a
// bouncing ball between borders (physics), a trigger zone that counts entries and exits, a
// repeating call, a timed sequence, a button that plays a sound, an animation and a particle
// burst, and texts in English, Arabic, Hindi, Thai and Chinese. Headless, its summary line
// shows the physics and timing state; the same seed gives the same line.
#pragma once

#include "platform/core/scene.h"
#include "scene/scene_hooks.h"

SceneHooks BuildSandboxScene(Scene& scene);
