// The picture of a pointing hand (the tap and drag hints of the games and tutorials). Each call
// of RandomizeHand shows the next picture of handRandomSprite, starting again after the last;
// the shooter and the target call it whenever they show their hint.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Image;
class Sprite;

class TutorialHand : public Component {
 public:
  std::vector<const Sprite*> handRandomSprite;  // scene: the pictures, in the order they come
  Image* handImage = nullptr;                   // scene: the image that shows the hand

  void Awake() override;
  // Shows the picture at the next index (0 after the last); nothing without pictures or image.
  void RandomizeHand();
  // The index of the picture that the next call shows (automation and tests).
  int nextIndex() const { return index; }

 private:
  int index = 0;
};
