// The screens of the game and the one that is current. Only GameManager writes curGameState.
#pragma once

class GameState {
 public:
  enum class States {
    SplashScreen = 0,
    Main = 1,
    Game = 2,
    Settings = 3,
    SelectSkin = 4,
    Restart = 5,
    Tutorial = 6,
    Languages = 7,
    LeaderboardName = 8,
    Leaderboard = 9,
    LeaderboardLoading = 10,
    LeaderboardSelect = 11,
  };
  static inline States curGameState = States::Main;

  // The state's name as scripts and the automation state use it ("Main", "Game", ...).
  static const char* Name(States s);
  // The state of a name; false when there is none.
  static bool FromName(const char* name, States& out);
};
