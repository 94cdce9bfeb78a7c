// The two ways to play. Set at start-up and by the mode buttons of the main menu.
#pragma once

class GameMode {
 public:
  enum class Modes { TargetMode = 0, BulletMode = 1 };
  static inline Modes curGameMode = Modes::BulletMode;
};
