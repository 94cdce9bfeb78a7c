// When the game suggests a change of difficulty (Score::ShouldShowHardModeBanner keeps the
// rule and its saved counters):
//
// - In a game at normal difficulty, the first basket that takes the score past one, two
//   or three times Score::promptScore (once each per profile) brings up the hard-mode prompt
//   promptDelay seconds later, on Score's prompt screen (promptGroup, promptRaycaster). The game
//   holds still under it (PromptPause). Agree: hard mode on, the score starts again with a full
//   clip and play goes on with the hard net (Score::OnAgreeBtnClick). Decline: play goes on as
//   it was. Either way the suggestion is answered. At most one prompt per game; if the ball is
//   lost before the prompt is due, it waits for a later game.
// - On the restart screen, the try-hard banner (ChallengesManager::EnableTryHardBanner, no
//   buttons): after a hard-mode game that ended below promptScore, on every third such game
//   (twice per profile); and at normal difficulty when a suggestion is due that no prompt has
//   answered (a game lost before its prompt was due). It waits for a challenge
//   celebration to finish. Shown once, the suggestion counts as answered.
#pragma once

#include "flow/game_state.h"
#include "platform/core/component.h"

class Animation;

class HardModePrompt : public Component {
 public:
  static inline HardModePrompt* instance = nullptr;

  float promptDelay;                // scene: seconds from the qualifying basket to the prompt
  Animation* promptAnim = nullptr;  // scene, may be absent: the prompt's entry (default clip)

  void Awake() override;
  ~HardModePrompt() override;
  // Watches the state and the score of the running game.
  void Update() override;

  // The prompt's buttons (ignored while it is not open).
  void OnAgreeBtnClick();
  void OnDeclineBtnClick();
  // A new game (also the in-place replay): it may earn its own prompt.
  void NewGame();
  bool isOpen() const { return open_; }

  Sequence ShowPrompt();
  Sequence RestartBanner(float delay);

 private:
  void Show();
  void Hide();
  void OnRestartScreen();
  static void MarkAnswered();

  GameState::States lastState_ = GameState::States::SplashScreen;
  int lastScore_ = 0;
  bool askedThisGame_ = false;  // ShouldShowHardModeBanner said yes in this game
  bool shownThisGame_ = false;  // the prompt came up in this game
  bool open_ = false;
};
