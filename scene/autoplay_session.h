// Whole games played by the autoplay bots through the real game flow, for `--autoplay` and the
// frame benchmark: each game is entered like a player's, the mode's bot plays (Blast: taps;
// Target: drags the sight with a finger of its own on the input system) until the ball lands
// with nothing left to shoot, and the game's figures are read off the game's own components.
#pragma once

#include <functional>
#include <string>
#include <vector>

class InputSystem;
class Scene;

enum class AutoplayMode { Blast, Target };

struct AutoplayGame {
  int score = 0;
  int baskets = 0;
  int perfectBaskets = 0;
  int shots = 0;  // Target mode: kicks
  int pickups = 0;
  double seconds = 0;  // game time from entering the game to the landing that ended it
};

class AutoplaySession {
 public:
  // `frame` runs one logic frame of the scene (the program's frame, with its systems). Target
  // games need the input system the scene samples, for the bot's finger.
  explicit AutoplaySession(std::function<void()> frame, AutoplayMode mode = AutoplayMode::Blast,
                           InputSystem* input = nullptr)
      : frame_(std::move(frame)), mode_(mode), input_(input) {}

  // "blast" or "target"; false for another name.
  static bool ModeFromName(const std::string& name, AutoplayMode& mode);

  // Turns the bots on or off (creating them on first use): the Blast bot, and the Target bot,
  // whose finger goes through `input` (made only once an input system is given); each plays
  // only in its own mode. False when there is no bot to switch.
  static bool SetBot(Scene& scene, bool on, InputSystem* input = nullptr);

  // Plays one game of the session's mode from wherever the flow is (main menu, restart screen,
  // once the reward bar has counted). False, with a reason, when the game could not be entered
  // or did not end within maxSeconds. A Target game whose ball has come to rest out of the
  // sight's reach is left by the home button, with a warning.
  bool PlayGame(Scene& scene, AutoplayGame& out, std::string& why, double maxSeconds = 900);

  // Runs frames until a live screen (main menu, restart or skin screen) has been at rest for
  // half a second: no cover, no profile check, no reward count. False after maxSeconds.
  bool Settle(double maxSeconds);

  static std::string Line(int index, const AutoplayGame& g);
  static std::string Summary(const std::vector<AutoplayGame>& games);

 private:
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  std::function<void()> frame_;
  AutoplayMode mode_;
  InputSystem* input_;
};
