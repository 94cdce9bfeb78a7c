// The named parameters of the localized labels on the same object: "{NUM}" in a term's text
// shows the value of the parameter "NUM".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/services/localization/localization_manager.h"

class LocalizationParams : public Component {
 public:
  LocalizationManager::Parameters parameters;  // scene: initial values, in any order

  // Sets (or adds) a parameter; with `localize` every Localize on this object localizes again.
  void SetParameterValue(std::string_view name, std::string_view value, bool localize = true);
  // The value of a parameter, or nullopt when it was never set.
  std::optional<std::string> GetParameterValue(std::string_view name) const;
};
