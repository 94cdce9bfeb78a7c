// The builders of the screens and overlays, one file each. They run in BuildScene's order
// (see build_scene.cpp) and fill their part of the SceneBuild.
#pragma once

#include "scene/scene_build.h"

class ParticleSystem;

// The screens of the state table, under the screens canvas.
void BuildMainMenu(SceneBuild& b);
void BuildGameScreen(SceneBuild& b);
void BuildTutorialScreen(SceneBuild& b);
// Score and Coins behind the game screen's plates, with the restart screen's labels (after the
// restart and settings screens).
void BuildScoreKeeping(SceneBuild& b, ParticleSystem* confetti);
void BuildRestartScreen(SceneBuild& b);
// The skin screen with the skins (UnlockSkin) and the reward bar's count (GameReward), after the
// restart screen, whose buttons the bar brings in.
void BuildSkinsScreen(SceneBuild& b);
void BuildLanguagesScreen(SceneBuild& b);
// The settings screen and its Settings component (after the languages screen and every
// sound-effect source, which Settings takes).
void BuildSettingsScreen(SceneBuild& b);
// Leaderboard select, table, loading and display-name screens.
void BuildLeaderboardScreens(SceneBuild& b);
// The challenge banners and ChallengesManager, and the coin banner of Coins (after Score and
// Coins, over the game and restart screens).
void BuildBanners(SceneBuild& b);
// The second-chance and hard-mode prompts over the game screen (after Score, whose prompt
// screen the second one is).
void BuildPrompts(SceneBuild& b);

// The overlays above the screens.
void BuildScreenFlash(SceneBuild& b);
void BuildSplash(SceneBuild& b);
void BuildTransitionCover(SceneBuild& b);
void BuildInputBlocker(SceneBuild& b);
void BuildDeveloperPanel(SceneBuild& b);
