// The language's part of the automation state: {"language": {"code", "curGameLanguage", "name",
// "packageCode"}} (the scene's state writer calls this).
#pragma once

#include <nlohmann/json_fwd.hpp>

class LanguageState {
 public:
  static void Write(nlohmann::json& state);
};
