// Whole games played by the autoplay bot through the real game flow, for `--autoplay` and the
// frame benchmark: each game is entered like a player's, the bot taps until the ball lands
// with nothing left to shoot, and the game's figures are read off the game's own components.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Scene;

struct AutoplayGame {
  int score = 0;
  int baskets = 0;
  int perfectBaskets = 0;
  int shots = 0;
  int pickups = 0;
  double seconds = 0;  // game time from entering the game to the landing that ended it
};

class AutoplaySession {
 public:
  // `frame` runs one logic frame of the scene (the program's frame, with its systems).
  explicit AutoplaySession(std::function<void()> frame) : frame_(std::move(frame)) {}

  // Turns the bot on or off (creating it on first use). False when the scene has no Blast ball.
  static bool SetBot(Scene& scene, bool on);

  // Plays one game from wherever the flow is (main menu, restart screen). False, with a
  // reason, when the game could not be entered or did not end within maxSeconds.
  bool PlayGame(Scene& scene, AutoplayGame& out, std::string& why, double maxSeconds = 900);

  static std::string Line(int index, const AutoplayGame& g);
  static std::string Summary(const std::vector<AutoplayGame>& games);

 private:
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  std::function<void()> frame_;
};
