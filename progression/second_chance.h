// The second chance: a game that is about to end (the ball has landed with the clip empty or the
// time up) close to the player's best without beating it (Score::
// CheckSecondChancePercentToHighScore) is held still under a prompt that offers one more clip
// (or a full countdown in timer mode), once per game. The prompt counts down offerSeconds;
// Continue refills, gives a Target game its sight back and plays on with the score kept;
// Decline, or the end of the countdown, ends the game as it would have ended.
//
// The end of the game asks through Offer, which takes the rest of the game's end as a callback:
//
//   if (SecondChance::instance && SecondChance::instance->Offer([this] { FinishGame(); })) return;
#pragma once

#include <functional>

#include "flow/game_state.h"
#include "platform/core/component.h"

class Animation;
class CanvasGroup;
class GraphicRaycaster;
class Text;

class SecondChance : public Component {
 public:
  static inline SecondChance* instance = nullptr;

  CanvasGroup* promptGroup = nullptr;           // scene: the prompt's screen
  GraphicRaycaster* promptRaycaster = nullptr;  // scene
  Text* countdownTxt = nullptr;                 // scene: the seconds left to decide
  Animation* promptAnim = nullptr;              // scene, may be absent: the prompt's entry
  int offerSeconds;                             // scene: how long the offer stands

  void Awake() override;
  ~SecondChance() override;
  void Update() override;  // a new game may earn its own chance; leaving the game closes it

  // Called when a game is about to end: true when the chance is offered (the game holds and
  // endGame runs later, unless the player continues); false when the game should end now.
  bool Offer(std::function<void()> endGame);
  // The prompt's buttons (ignored while it is not open).
  void OnContinueBtnClick();
  void OnDeclineBtnClick();
  void NewGame() { used_ = false; }
  bool isOpen() const { return open_; }

  // Counts offerSeconds down on countdownTxt, then declines.
  Sequence Countdown();

 private:
  void Hide();
  void Decline();  // closes the prompt and ends the game

  std::function<void()> endGame_;
  GameState::States lastState_ = GameState::States::SplashScreen;
  bool used_ = false;  // offered in this game already
  bool open_ = false;
};
