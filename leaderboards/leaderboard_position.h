// One row of the leaderboard table, on the row's scene object: showing the row switches that
// object on. The four labels are editor data.
#pragma once

#include "platform/core/component.h"

class Text;

class LeaderboardPosition : public Component {
 public:
  Text* defaultPositionText = nullptr;  // "7." for ranks 1 to 99
  Text* lowPositionText = nullptr;      // "NO. 120" for ranks 100 and beyond
  Text* usernameText = nullptr;
  Text* scoreText = nullptr;
};
