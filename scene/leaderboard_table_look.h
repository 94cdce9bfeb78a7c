// The look of the leaderboard table follows the rows BackendManager shows (its texts and
// colours are the manager's): the player's own row gets the warm highlighted plate, the medal
// discs go to ranks 1 to 3 wherever they stand in the page, the list is as long as the rows
// shown and, when a page arrives, scrolls to the player's row (around-me) or the top; a hint
// says so when a loaded board has no scores yet. It also keeps the banner's shadow on the
// banner's text and marks which of the two views (top / around me) the page is.
#pragma once

#include <vector>

#include "platform/core/component.h"

class GameObject;
class Image;
class ScrollList;
class Sprite;
class Text;

class LeaderboardTableLook : public Component {
 public:
  struct Row {
    Image* plate = nullptr;  // the row's own image (row_default / row_highlight)
    Image* medal = nullptr;  // over the rank disc, shown for ranks 1 to 3
  };
  std::vector<Row> rows;  // top to bottom, as BackendManager::leaderboardPositions
  const Sprite* rowDefault = nullptr;
  const Sprite* rowHighlight = nullptr;
  const Sprite* medals[3] = {};  // gold, silver, bronze

  ScrollList* list = nullptr;
  float topPadding = 0;  // content above the first row and below the last, canvas units
  float rowStep = 0;
  float rowHeight = 0;

  GameObject* emptyHint = nullptr;  // shown while a loaded board has no rows
  Text* banner = nullptr;
  Text* bannerShadow = nullptr;

  // The two view buttons: the current view's button wears the accent look.
  Image* topButton = nullptr;
  Text* topCaption = nullptr;
  Image* youButton = nullptr;
  Text* youCaption = nullptr;
  const Sprite* pillOn = nullptr;
  const Sprite* pillOff = nullptr;
  bool aroundMe = true;  // set by the scene's listeners when a view is asked for

  void LateUpdate() override;

 private:
  void ApplyRows();
  void ApplyViewButtons();

  // What the last page looked like, to scroll once when a new one arrives.
  size_t shownCount_ = static_cast<size_t>(-1);
  int firstRank_ = -1;
};
