// The developer text panel. Print accepts a line and discards it; the toggle button shows and
// hides the panel's mask and mirrors itself vertically to say which.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class Button;
class RectTransform;
class Text;

class DebugOutput : public Component {
 public:
  static inline DebugOutput* instance = nullptr;

  Transform* debugParent = nullptr;  // scene
  Transform* debugMask = nullptr;    // scene
  Text* translationText = nullptr;   // scene
  Text* debugText = nullptr;         // scene
  Button* toggleButton = nullptr;    // scene

  void Awake() override;
  void Start() override;
  ~DebugOutput() override;

  void Print(std::string_view line);
  void ToggleShow();
};
