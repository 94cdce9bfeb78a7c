// The builders of the screens and overlays, one file each. They run in BuildScene's order
// (see build_scene.cpp) and fill their part of the SceneBuild.
#pragma once

#include "scene/scene_build.h"

// The screens of the state table, under the screens canvas.
void BuildMainMenu(SceneBuild& b);
void BuildGameScreen(SceneBuild& b);
void BuildTutorialScreen(SceneBuild& b);
void BuildRestartScreen(SceneBuild& b);
void BuildSkinsScreen(SceneBuild& b);
void BuildLanguagesScreen(SceneBuild& b);
// The settings screen and its Settings component (after the languages screen and every
// sound-effect source, which Settings takes).
void BuildSettingsScreen(SceneBuild& b);
// Leaderboard select, table, loading and display-name screens.
void BuildLeaderboardScreens(SceneBuild& b);

// The overlays above the screens.
void BuildScreenFlash(SceneBuild& b);
void BuildSplash(SceneBuild& b);
void BuildTransitionCover(SceneBuild& b);
void BuildInputBlocker(SceneBuild& b);
void BuildDeveloperPanel(SceneBuild& b);
