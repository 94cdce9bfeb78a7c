// The tip of the Blast tutorial, on the tutorial screen's object (beside its canvas group).
// While the state is Tutorial it shows the tip of the current mode's tutorial; in the Blast
// tutorial the tip's "Show" animation plays at the first touch that comes at least 5 seconds
// after the tutorial appeared, and then at most once every 5 seconds, each time on a touch.
// GameManager::DisableTutorial calls ResetTutorial when the Blast tutorial ends.
#pragma once

#include "platform/core/component.h"

class Animator;

class TutorialManager : public Component {
 public:
  static constexpr float kTipInterval = 5.0f;  // seconds between two tips, and before the first

  Animator* tutorialBulletAnimator = nullptr;  // scene: the Blast tip (triggers "Show", "Reset")
  GameObject* tutorialTargetText = nullptr;    // scene: the Target tutorial's text

  void Awake() override;
  void Update() override;

  // Puts the tip back to its first-time state and hides both tips. A TimeToShow still pending
  // is not cancelled: it only allows the tip, which the next tutorial's first frame forbids again.
  void ResetTutorial();
  // Allows the tip again at the next touch (scheduled by name, 5 s after the last tip).
  void TimeToShow();

  bool timeToShowForTests() const { return timeToShow; }
  bool firstMessageForTests() const { return firstMessage; }

 private:
  void SetTipActive(bool on);
  void SetTargetTextActive(bool on);

  bool timeToShow = false;
  bool firstMessage = true;
};
