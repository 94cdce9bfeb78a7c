// Where the project's assets (sprites, sounds, texts) are: $KICKBACK_ASSETS, else the first
// "assets" folder found going up from the program's own folder, else "./assets".
#pragma once

#include <string>

class Assets {
 public:
  static const std::string& Dir();
  static void SetDir(std::string dir);  // tests and tools
};
