// Automation scripts: drive the real game frame by frame, one command a line.
//
//   wait SECONDS          run round(SECONDS x 60) logic frames, whatever the time scale
//   frames N              run N logic frames
//   tap [X Y]             finger down at canvas point (default the centre), up the next frame
//   press SCREEN.BUTTON   tap the named button; fails when it is not live
//   drag DX DY SECONDS    finger down, moves by (DX, DY) pixels over SECONDS, then up
//   key NAME              Space, Esc, F2, F3, F11, Enter, Up, Down, Left, Right
//   focus on|off          the application gains or loses focus
//   goto STATE            starts the plain screen transition to that state
//   autoplay on|off       the autoplay bot takes over (or hands back) the taps
//   state                 prints one JSON line with the game's state
//   screenshot FILE.png   saves the next drawn frame
//   expect FIELD VALUE    fails unless the state's FIELD (a dot path) equals VALUE
//   quit                  ends the program
// Lines starting with # are comments. The program ends when the script ends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Press, Drag, Key, Focus, Goto, Autoplay, State, Screenshot, Expect, Quit };
  Kind kind = Kind::Quit;
  int line = 0;
  long frames = 0;          // wait, frames, drag
  bool hasPoint = false;    // tap
  float x = 0, y = 0;       // tap point; drag delta
  bool flag = false;        // focus, autoplay
  std::string text;         // press, key, goto, screenshot, expect field
  std::string value;        // expect value
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." for the first bad line
};

ParsedScript ParseScript(const std::string& source);

// What a script drives; the program implements it over the real game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void RunFrames(long n) = 0;
  virtual void FingerDown(float canvasX, float canvasY) = 0;
  virtual void FingerMove(float dxPixels, float dyPixels) = 0;
  virtual void FingerUp() = 0;
  // False, with a reason, when there is no such button or it is not live.
  virtual bool PressButton(const std::string& name, std::string& why) = 0;
  virtual bool Key(const std::string& name, std::string& why) = 0;
  virtual void Focus(bool on) = 0;
  virtual bool Goto(const std::string& state, std::string& why) = 0;
  virtual bool Autoplay(bool on, std::string& why) = 0;
  virtual nlohmann::json State() = 0;
  virtual bool Screenshot(const std::string& path, std::string& why) = 0;
};

struct ScriptResult {
  bool ok = true;
  bool quit = false;    // the script asked to quit (the program ends either way)
  std::string error;    // "line N: ..." when not ok
};

// Runs the commands in order; stops at the first failure. `out` receives the state lines.
ScriptResult RunScript(const ParsedScript& script, ScriptHost& host, std::ostream& out);

// The value at a dot path ("ball.x", "pool.Bullet"); nullptr when missing.
const nlohmann::json* JsonAtPath(const nlohmann::json& root, const std::string& path);
// Whether a JSON value equals the text of an expect line (numbers within 1e-4, true/false,
// null, strings with or without quotes, objects and arrays as JSON).
bool JsonMatches(const nlohmann::json& value, const std::string& text);
