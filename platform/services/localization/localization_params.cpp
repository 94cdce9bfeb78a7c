/*
 * Keeps named values as a plain list searched from the front and, unless told otherwise, passes a
 * change on to the labels beside it. Setting overwrites every entry with that name, while reading
 * returns a copy of the first match.
 */
#include "platform/services/localization/localization_params.h"

#include "platform/core/game_object.h"
#include "platform/services/localization/localize.h"

void LocalizationParams::SetParameterValue(std::string_view name, std::string_view value, bool localize) {
  bool found = false;
  for (auto& [key, current] : parameters)
    if (key == name) {
      current = std::string(value);
      found = true;
    }
  if (!found) parameters.emplace_back(std::string(name), std::string(value));
  if (!localize) return;
  for (Localize* label : gameObject().GetComponents<Localize>()) label->OnLocalize(true);
}

std::optional<std::string> LocalizationParams::GetParameterValue(std::string_view name) const {
  for (const auto& [key, value] : parameters)
    if (key == name) return value;
  return std::nullopt;
}
