// The game screen's replay and home buttons. The replay restarts the game in place (the state
// stays Game and the game is not counted), but only while the player holds fewer than 50 coins;
// from 50 coins on the button is faded and does nothing. A button is switched by whether its
// touch area is a raycast target; its icon (and the replay's caption) is tinted white or faded.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Image;
class Outline;
class Text;

class Replay : public Component {
 public:
  static inline Replay* instance = nullptr;
  static constexpr int kMaxReplayCoins = 50;  // from this balance on the replay is not offered

  Image* replayBtn = nullptr;     // scene: the replay's touch area
  Image* replayIcon = nullptr;    // scene
  Text* replayTxt = nullptr;      // scene: its caption
  Image* homeBtn = nullptr;       // scene: the in-game home button's touch area
  Image* homeIcon = nullptr;      // scene
  Outline* txtOutline = nullptr;  // scene: the caption's outline
  Color fadedColour;              // scene: a disabled button's tint

  void Awake() override;
  ~Replay() override;

  // Handler of the replay button: ResetGame below 50 coins, else the button fades.
  void OnReplayBtnClick();
  // The in-place restart: clip, score, the target, pickups and both power-ups reset.
  void ResetGame();

  void EnableReplayBtn();
  void DisableReplayBtn();
  void EnableGameHomeBtn();
  void DisableGameHomeBtn();
  // Both buttons: called whenever the mode's ball is enabled / when a clip game ends.
  void EnableGameButtons();
  void DisableGameButtons();
};
