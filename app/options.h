// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 540;
  int windowHeight = 960;
  uint64_t seed = 1;
  bool seedGiven = false;
  long frames = -1;          // < 0: run until quit
  std::string script;        // file, or "-" for standard input
  std::string dataDir;       // empty: the XDG data folder
  bool listButtons = false;
  bool demo = false;         // headless `make run`: play a short demo and save a screenshot
  bool mute = false;
  bool sandbox = false;      // the engine sandbox instead of the game
  bool autoplay = false;     // the bot plays `games` games and prints a line for each
  int games = 1;
  std::string mode = "blast";  // blast | target
  std::string backend = "local";  // the embedded backend in the data folder
  double backendLatency = 0;      // seconds added before each backend answer
  double backendFailures = 0;     // chance 0..1 that a backend request fails
  std::string profile;            // the signed-in platform profile (empty: the local default)
  std::string lang;               // overrides the device language (a code such as th, ar, hi, ja)
  std::string analyticsUrl;       // collector for the analytics outbox (empty: keep it local)
  bool help = false;
  bool verbose = false;      // every developer log line on stderr, not only warnings
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
