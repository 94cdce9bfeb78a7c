// The display-name screen (state LeaderboardName): shows the generated name while it loads,
// once it is there, or the failure to get one.
#pragma once

#include <string>

#include "leaderboards/status_screen.h"

class Image;
class Sprite;
class Text;

class LeaderboardNameGeneration : public StatusScreen<LeaderboardNameGeneration> {
 public:
  // Scene.
  Text* message = nullptr;
  Image* continueButton = nullptr;
  const Sprite* playBtn = nullptr;
  const Sprite* homeBtn = nullptr;

  std::string messageTerm;  // the term the message shows

  void Awake() override;

  // Not Failed: "Leaderboard Name Purpose". Failed: UpdateContinueButton, then
  // "connect_leaderboard_failed".
  void UpdateMessage();
  // homeBtn after a leaderboard login, else playBtn.
  void UpdateContinueButton();
  // The same rule as the loading screen's continue.
  void OnContinue();

 protected:
  void AfterStatusChange() override { UpdateMessage(); }
};
