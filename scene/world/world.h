// The builders of the world: camera, play-area borders, the Blast ball and the object pool.
#pragma once

#include "scene/scene_build.h"

// The camera rig (dips) with the main camera (shakes) and the background sprite behind it all.
void BuildCamera(SceneBuild& b);
// The four borders, fitted to the screen by SetBorders (tags "Border" and "Floor").
void BuildBorders(SceneBuild& b);
// The Blast ball (switched off until a game starts) and its shadow.
void BuildBlastBall(SceneBuild& b);
// The pool of bullets, shells, bursts and pop-ups, and the bullets' looks.
void BuildPool(SceneBuild& b);
