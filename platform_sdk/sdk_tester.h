// Debug component of the SDK's test scene: four buttons that call the facade, each reporting
// what it called in a debug text.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class Button;

class SdkTester : public Component {
 public:
  Button* checkUserAuthButton = nullptr;
  Button* showVelmoraUiButton = nullptr;
  Button* hideVelmoraUiButton = nullptr;
  Button* setLocaleButton = nullptr;

  // Finds the buttons on the objects "checkUserAuth", "showVelmoraUi", "hideVelmoraUi" and
  // "setLocale" and binds their clicks.
  void Start() override;

  // The child of `parent` with this name, or nullptr.
  static GameObject* GetChildWithName(const GameObject& parent, std::string_view name);

 private:
  static void SetText(std::string_view objectName, std::string_view text);
};
