// The score of the running game, its label, the celebration of every fifth point and the four
// high scores (Blast and Target mode, each at normal and hard difficulty), saved per profile.
//
// Scene contract: created after UserSaveData and Settings. Before its first frame it loads the
// high scores and registers as a SaveDataChanged responder. Callers reach it through
// Score::instance: the game flow (ResetScore, RecordGameScore), the ball contacts (AddScore on
// every basket and bonus, CheckHighscore when the ball is lost) and the in-game replay.
//
// "The high score that applies": in BulletMode hardHighscore when Settings::hardModeOn, else
// highscore; in TargetMode targetModeHardHighscore or targetModeHighscore likewise. Without a
// Settings instance hard mode counts as off.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioClip;
class AudioSource;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class ParticleSystem;
class ShadowText;
class Text;

class Score : public Component, public SaveDataChanged {
 public:
  static inline Score* instance = nullptr;
  // The name of the score label's clip; the label plays its default clip, which the scene
  // builds under this name.
  static constexpr const char* kAddScoreClip = "AddScore";

  int highscore = 0;
  int hardHighscore = 0;
  int targetModeHighscore = 0;
  int targetModeHardHighscore = 0;
  int confettiCount = 0;  // points since the last confetti burst

  // Scene.
  Text* scoreTxt = nullptr;
  Animation* textAnim = nullptr;          // played from the start on every point
  ShadowText* highscoreTxt = nullptr;     // localized best score; its parameter "SCORE" is the number
  ShadowText* restartScoreTxt = nullptr;  // final score on the restart screen
  GameObject* hardTxt = nullptr;          // hard-mode marker, shown only in hard mode
  GameObject* newBestTxt = nullptr;       // scene: shown on the restart screen after a game that set a new best
  ParticleSystem* confetti = nullptr;     // burst every fifth point
  AudioSource* source = nullptr;
  const AudioClip* cheer = nullptr;
  int doubleDigitFontSize;                      // scene: label size below 100
  int tripleDigitFontSize;                      // scene: label size from 100 on
  int promptScore;                              // scene: score step of the hard-mode suggestion
  std::vector<Animation*> hardModeTxtAnims;     // scene: played one after another
  float minContinueScore;                       // scene: smallest best score that offers a second chance
  float continuePercent;                        // scene: per cent of the best score the player must reach
  CanvasGroup* promptGroup = nullptr;           // scene: reserved for the prompt
  GraphicRaycaster* promptRaycaster = nullptr;  // scene: reserved for the prompt

  void Awake() override;
  ~Score() override;
  void Start() override;
  // Reloads the four high scores; the running score stays.
  void OnSaveDataChanged() override;

  // Score 0, label "00" at doubleDigitFontSize, confettiCount 0 (the colour counter keeps its
  // value, so the background still changes on every fifth point across games).
  void ResetScore();
  // One basket or bonus: counters, background colour every fifth point, confetti and cheer,
  // the label's animation and text.
  void AddScore(int amount);
  // Settles the final score when the ball is lost: a strictly greater score becomes the best of
  // the mode and difficulty, is saved and posted; totalScores grows; the labels are updated.
  void CheckHighscore();
  // The hard marker and the best score of the current mode and difficulty.
  void UpdateHighscoreTxt();
  // Records the points-scored event with the score of the game.
  void RecordGameScore();
  int CurrentScore() const { return score_; }
  // The high score that applies (see above); 0 for a mode other than the two.
  int ApplicableHighscore() const;

  // Whether a difficulty suggestion is due for currentScore; keeps its state in the save values
  // hardModeOnShown, hardModeOffShown and hardMessageNeedsShown (it writes them).
  bool ShouldShowHardModeBanner(int currentScore);
  // True when the player came close enough to the best (continuePercent of it, at least
  // minContinueScore) without reaching it.
  bool CheckSecondChancePercentToHighScore() const;

  // Timed sequence: the default clip of each of hardModeTxtAnims, 0.15 s apart.
  Sequence PlayHardModeTxtAnims();

  // Handler of the button that accepts hard mode in the middle of a game.
  void OnAgreeBtnClick();
  // Lets the mode's ball move and shoot again (and the countdown run in timer mode).
  void ContinueGame();

  // Scores are shown with at least two digits: 7 -> "07", 123 -> "123".
  static std::string FormatD2(int value);

 private:
  int score_ = 0;
  int changeColorCounter_ = 0;  // points since the last background colour change
  Wait hardModeTxtWait_{0.15f};
};
