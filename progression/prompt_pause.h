// Holding a game still while a prompt asks the player something (the hard-mode suggestion, the
// second chance), and giving the game screen back afterwards. Score::ContinueGame is the other
// half: it lets the ball (and in Target mode the sight) move and shoot again and restarts the
// countdown.
#pragma once

class PromptPause {
 public:
  // The mode's ball stops where it is (out of the simulation; the Blast ball stops turning and
  // shooting, the Target sight stops following the finger and kicking), the countdown holds, and
  // the game screen takes no touches (only the prompt's own screen does).
  static void Hold();
  // The game screen takes touches again, if it is still the current screen.
  static void ReleaseScreen();
};
