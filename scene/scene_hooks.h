// What a built scene offers the program: its part of the automation state, its summary line,
// and the handlers of the script commands that only the game can answer.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

struct SceneHooks {
  // Adds the scene's fields to the state printed by `state`.
  std::function<void(nlohmann::json&)> writeState;
  // One line summing up a headless run (printed at the end of `--frames N`).
  std::function<std::string()> summary;
  // `goto STATE`: false with a reason when the state is unknown.
  std::function<bool(const std::string&, std::string&)> goTo;
  // `autoplay on|off`.
  std::function<bool(bool, std::string&)> autoplay;
};
