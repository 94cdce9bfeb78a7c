// The caption of a continue button says where it leads: the leaderboard screens swap the
// button's icon between play (a play login: the game starts without the leaderboards) and home
// (a leaderboard login: back to the menu), and the caption's term follows the icon.
#pragma once

#include <string>

#include "platform/core/component.h"

class Image;
class Localize;
class Sprite;

class ContinueCaption : public Component {
 public:
  Image* icon = nullptr;
  Localize* caption = nullptr;  // the caption label's Localize
  const Sprite* homeIcon = nullptr;
  std::string playTerm;  // while the icon is not homeIcon
  std::string homeTerm;

  void LateUpdate() override;
};
